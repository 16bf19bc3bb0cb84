// Reads the armature JSON format into ArmatureData, checking every rule so
// that nothing downstream sees a value it cannot use.
#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "eng/armature/ArmatureData.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxScale = 1e4;
// Bounds durations and blend lengths, and also a bone's z in both directions. It lies well inside
// the range of int, so integer() can narrow its result without loss.
constexpr long long kMaxFrames = 1000000;

// Walks the JSON tree from readRoot down to single fields. Each check stops at the first broken
// rule, leaves its message in `error` and returns false, which the callers pass straight up, so
// the message names the innermost place. An optional field that is absent leaves its output
// untouched, so its default is whatever the caller put there beforehand.
class Reader {
 public:
  std::string error;

  // Returns false in every case, so a check can record its message and leave in one statement. A
  // full message reads like: bone 2 "arm": "length" must be a number.
  bool fail(const std::string& where, const std::string& what) {
    error = where.empty() ? what : where + ": " + what;
    return false;
  }

  bool number(const json& obj, const char* key, float& out, double lo, double hi, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return fail(where, std::string("\"") + key + "\" must be a number");
    const double v = it->get<double>();
    // Tested as a double, before the narrowing to float. Both ends of the range are allowed, which
    // is why readMovement has to refuse an fps of 0 itself.
    if (!std::isfinite(v) || v < lo || v > hi) return fail(where, std::string("\"") + key + "\" is out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool integer(const json& obj, const char* key, int& out, long long lo, long long hi, bool required,
               const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? fail(where, std::string("\"") + key + "\" is missing") : true;
    // The JSON library stores 2.0 as a floating-point number, so it is refused here although its
    // value is whole.
    if (!it->is_number_integer()) return fail(where, std::string("\"") + key + "\" must be a whole number");
    // Values past the signed range arrive unsigned; hi is never that large.
    const bool tooLarge =
        it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(hi);
    // Read as signed, 18446744073709551615 would become -1 and pass a range that allows negatives,
    // such as that of z. The comparison above needs an hi of 0 or more, since a negative one would
    // turn into a huge unsigned value.
    const long long v = tooLarge ? hi : it->get<long long>();
    if (tooLarge || v < lo || v > hi) return fail(where, std::string("\"") + key + "\" is out of range");
    out = static_cast<int>(v);
    return true;
  }

  bool vec2(const json& obj, const char* key, Vec2& out, double limit, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      return fail(where, std::string("\"") + key + "\" must be [x, y]");
    const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
    // The limit holds for each axis on its own and in both directions, not for the vector's
    // length.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > limit || std::abs(y) > limit)
      return fail(where, std::string("\"") + key + "\" is out of range");
    out = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
  }

  // A number for both axes or [sx, sy].
  bool scale(const json& obj, float& sx, float& sy, const std::string& where) {
    auto it = obj.find("scale");
    if (it == obj.end()) return true;
    if (it->is_number()) {
      float s = 1;
      // Negative factors are within the range, so a scale may mirror. One number sets both axes: 2
      // gives the same result as [2, 2].
      if (!number(obj, "scale", s, -kMaxScale, kMaxScale, where)) return false;
      sx = sy = s;
      return true;
    }
    Vec2 v(sx, sy);
    // Whatever is not a single number ends up here, so a text or an object gets vec2's message
    // about [x, y].
    if (!vec2(obj, "scale", v, kMaxScale, where)) return false;
    sx = v.x;
    sy = v.y;
    return true;
  }

  bool string(const json& obj, const char* key, std::string& out, bool required, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? fail(where, std::string("\"") + key + "\" is missing") : true;
    if (!it->is_string()) return fail(where, std::string("\"") + key + "\" must be a text");
    // An empty text is accepted even for a required key; namedObject refuses empty names on its
    // own.
    out = it->get<std::string>();
    return true;
  }

  bool boolean(const json& obj, const char* key, bool& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return fail(where, std::string("\"") + key + "\" must be true or false");
    out = it->get<bool>();
    return true;
  }

  // An object with a non-empty name, which then joins `where`.
  bool namedObject(const json& j, std::string& where, std::string& name) {
    if (!j.is_object()) return fail(where, "must be an object");
    // Until the name is known to be good, errors can point to the object only by its index, as in
    // "bone 2".
    if (!string(j, "name", name, true, where)) return false;
    if (name.empty()) return fail(where, "\"name\" must not be empty");
    where += " \"" + name + "\"";
    return true;
  }

  bool readBone(const json& j, size_t index, ArmatureData& data) {
    std::string where = "bone " + std::to_string(index);
    BoneData b;
    if (!namedObject(j, where, b.name)) return false;
    // data holds just the bones read so far, so this compares with the earlier ones and never with
    // the bone itself.
    if (data.boneIndex(b.name) >= 0) return fail(where, "the name is used twice");
    std::string parent;
    if (!string(j, "parent", parent, false, where)) return false;
    if (!parent.empty()) {
      // Because a parent must come earlier in the list, no bone can be its own ancestor, and a
      // pass over the bones in order meets a parent before its children. This also means that the
      // order of bones in the file matters.
      b.parent = data.boneIndex(parent);
      if (b.parent < 0) return fail(where, "parent \"" + parent + "\" is not an earlier bone");
    }
    // An absent opacity gives 255, the top of the allowed range, whatever a new BoneData starts
    // with.
    float opacity = 255;
    if (!string(j, "picture", b.picture, false, where) || !vec2(j, "pivot", b.pivot, 1000, where) ||
        !number(j, "length", b.length, 0, kMaxCoordinate, where) ||
        !vec2(j, "position", b.rest.position, kMaxCoordinate, where) ||
        !number(j, "rotation", b.rest.rotation, -kMaxCoordinate, kMaxCoordinate, where) ||
        !scale(j, b.rest.scaleX, b.rest.scaleY, where) || !number(j, "opacity", opacity, 0, 255, where) ||
        !integer(j, "z", b.z, -kMaxFrames, kMaxFrames, false, where))
      return false;
    b.rest.opacity = opacity;
    // Added only after every field has passed. The position in this list is the index that
    // parents, tracks and events refer to.
    data.bones.push_back(std::move(b));
    return true;
  }

  bool readKeyframes(const json& keys, int bone, MovementData& m, const std::string& where) {
    if (!keys.is_array() || keys.empty()) return fail(where, "must be a non-empty list of keyframes");
    BoneTrack track;
    track.bone = bone;
    // If keyframe 0 gives rotation 30 and keyframe 1 gives only a position, keyframe 1 is stored
    // with rotation 30 as well. Fields missing from the first keyframe come from a new BonePose,
    // not from the bone's rest pose. The tween flag sits in the key and is not carried over.
    BonePose pose;  // missing fields carry over from the previous keyframe
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      const std::string at = where + " keyframe " + std::to_string(i);
      if (!k.is_object()) return fail(at, "must be an object");
      BoneKeyframe key;
      if (!integer(k, "frame", key.frame, 0, m.duration, true, at)) return false;
      // Frames 0, 5, 5 fail at the third keyframe. Neighbouring keys are therefore at least one
      // frame apart, and the list needs no sorting.
      if (!track.keys.empty() && key.frame <= track.keys.back().frame) return fail(at, "frames must increase");
      if (!vec2(k, "position", pose.position, kMaxCoordinate, at) ||
          !number(k, "rotation", pose.rotation, -kMaxCoordinate, kMaxCoordinate, at) ||
          !scale(k, pose.scaleX, pose.scaleY, at) || !number(k, "opacity", pose.opacity, 0, 255, at) ||
          !boolean(k, "tween", key.tween, at))
        return false;
      key.pose = pose;
      track.keys.push_back(key);
    }
    // Taken before the push, when the size is still the index the new track is about to get.
    m.trackOfBone[static_cast<size_t>(bone)] = static_cast<int>(m.tracks.size());
    m.tracks.push_back(std::move(track));
    return true;
  }

  bool readMovement(const json& j, size_t index, ArmatureData& data) {
    std::string where = "movement " + std::to_string(index);
    MovementData m;
    if (!namedObject(j, where, m.name)) return false;
    if (data.movement(m.name)) return fail(where, "the name is used twice");
    // The duration has to be read before tracks and events, since it is the upper limit for their
    // frames. The limit itself counts: a duration of 10 accepts frames 0 to 10.
    if (!integer(j, "duration", m.duration, 1, kMaxFrames, true, where) || !number(j, "fps", m.fps, 0, 1000, where) ||
        !boolean(j, "loop", m.loop, where) || !integer(j, "blend", m.blendFrames, 0, kMaxFrames, false, where))
      return false;
    if (m.fps <= 0) return fail(where, "\"fps\" must be above 0");
    // One slot for each bone, with -1 for a bone without a track. This needs the complete bone
    // list, so readRoot reads all bones before the first movement.
    m.trackOfBone.assign(data.bones.size(), -1);
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
      if (!tracks->is_object()) return fail(where, "\"tracks\" must map bone names to keyframes");
      // The JSON library holds each key of an object once, so a bone gets at most one track here.
      // Tracks come in the order of their names, not of the file.
      for (auto it = tracks->begin(); it != tracks->end(); ++it) {
        const int bone = data.boneIndex(it.key());
        if (bone < 0) return fail(where, "track of unknown bone \"" + it.key() + "\"");
        if (!readKeyframes(it.value(), bone, m, where + " track \"" + it.key() + "\"")) return false;
      }
    }
    if (auto events = j.find("events"); events != j.end()) {
      if (!events->is_array()) return fail(where, "\"events\" must be a list");
      for (size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        const std::string at = where + " event " + std::to_string(i);
        if (!e.is_object()) return fail(at, "must be an object");
        FrameEventData ev;
        std::string bone;
        if (!integer(e, "frame", ev.frame, 0, m.duration, true, at) || !string(e, "bone", bone, true, at) ||
            !string(e, "event", ev.name, true, at))
          return false;
        ev.bone = data.boneIndex(bone);
        if (ev.bone < 0) return fail(at, "unknown bone \"" + bone + "\"");
        m.events.push_back(std::move(ev));
      }
      // Events may stand in any order in the file. The stable sort puts them by frame and keeps
      // the file's order among events on the same frame.
      std::stable_sort(m.events.begin(), m.events.end(),
                       [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    }
    data.movements.push_back(std::move(m));
    return true;
  }

  bool readRoot(const json& root, ArmatureData& data) {
    if (!root.is_object()) return fail("", "the file must hold one JSON object");
    std::string format;
    int version = 0;
    if (!string(root, "format", format, true, "")) return false;
    if (format != "plindor-armature") return fail("", "\"format\" must be \"plindor-armature\"");
    // With 1 as both lowest and highest value, every other version is refused before any bone is
    // read.
    if (!integer(root, "version", version, 1, 1, true, "")) return false;
    auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array() || bones->empty())
      return fail("", "\"bones\" must be a non-empty list");
    for (size_t i = 0; i < bones->size(); ++i)
      if (!readBone((*bones)[i], i, data)) return false;
    // Movements are optional, and an armature with bones alone is accepted.
    if (auto movements = root.find("movements"); movements != root.end()) {
      if (!movements->is_array()) return fail("", "\"movements\" must be a list");
      for (size_t i = 0; i < movements->size(); ++i)
        if (!readMovement((*movements)[i], i, data)) return false;
    }
    return true;
  }
};

}  // namespace

// Returns the finished armature, or null with the reason in `error`. The data is filled in place
// while reading, so on failure the partly filled object is dropped and never reaches the caller.
std::shared_ptr<ArmatureData> parseArmatureData(std::string_view text, const std::string& name, std::string& error) {
  Reader reader;
  auto data = std::make_shared<ArmatureData>();
  data->name = name;
  try {
    // The parser throws on bad syntax, whereas a broken format rule comes back as false from
    // readRoot with the reader's own message.
    const json root = json::parse(text.begin(), text.end());
    if (!reader.readRoot(root, *data)) {
      error = reader.error;
      return nullptr;
    }
  } catch (const std::exception& e) {
    // The JSON library reports a syntax error with its byte position.
    error = std::string("not valid JSON (") + e.what() + ")";
    return nullptr;
  }
  // Removes text left from an earlier call, so a caller may reuse the same string.
  error.clear();
  return data;
}

}  // namespace eng
