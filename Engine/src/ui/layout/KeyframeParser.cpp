/*
 * Turns the JSON of keyframes, named animations and frame events into the data a Timeline plays.
 * Nodes are read first: parseTracks builds one track per known property and raises lastFrame to
 * the largest key frame it keeps. parseTimeline then takes that number, raises it further with
 * animation ends and event frames, and derives the default duration from it. A bad entry is logged
 * and dropped on its own, so the rest of its list still loads.
 */
#include "KeyframeParser.h"

#include <algorithm>

#include "eng/base/Log.h"

namespace eng::layout {
namespace {

struct PropertyName {
  const char* name;
  TimelineProperty property;
};
// The names are the keys accepted inside a "frames" object and must match exactly, including case.
constexpr PropertyName kProperties[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
    {"color", TimelineProperty::Color},       {"visible", TimelineProperty::Visible},
    {"picture", TimelineProperty::Picture},
};

bool readKeyValue(TimelineProperty p, const Json& v, Keyframe& k) {
  switch (p) {
    case TimelineProperty::Position: return jsonFloats(v, k.value, 2);
    case TimelineProperty::Scale:
      // A single number scales both axes, so 2 is stored as 2 and 2; anything else has to be a
      // list of two numbers.
      if (jsonFloat(v, k.value[0])) {
        k.value[1] = k.value[0];
        return true;
      }
      return jsonFloats(v, k.value, 2);
    case TimelineProperty::Rotation: return jsonFloat(v, k.value[0]);
    // Read as a float rather than a byte, so a key may hold a fraction such as 127.5. Outside 0 to
    // 255 the whole key is rejected.
    case TimelineProperty::Opacity: return jsonFloat(v, k.value[0]) && k.value[0] >= 0 && k.value[0] <= 255;
    case TimelineProperty::Color: {
      uint8_t c[3];
      if (!jsonBytes(v, c, 3)) return false;
      for (int i = 0; i < 3; ++i) k.value[i] = c[i];
      return true;
    }
    case TimelineProperty::Visible:
      if (!v.is_boolean()) return false;
      k.value[0] = v.get<bool>() ? 1.0f : 0.0f;
      return true;
    case TimelineProperty::Picture:
      if (!v.is_string()) return false;
      k.picture = v.get<std::string>();
      return true;
  }
  return false;
}

// "ease" is a second name for "inout". An unknown name leaves out as it was, so the key keeps its
// default ease.
bool readEase(const std::string& s, KeyEase& out) {
  static const std::pair<const char*, KeyEase> kEases[] = {{"linear", KeyEase::Linear}, {"in", KeyEase::In},
                                                           {"out", KeyEase::Out},       {"inout", KeyEase::InOut},
                                                           {"step", KeyEase::Step},     {"ease", KeyEase::InOut}};
  for (const auto& [name, ease] : kEases)
    if (s == name) {
      out = ease;
      return true;
    }
  return false;
}

// Returns null when no usable key remains, so a track that exists has at least one key. In that
// case lastFrame is not raised either.
std::shared_ptr<const TimelineTrack> parseTrack(const JsonFields& node, const char* name, TimelineProperty property,
                                                const Json& keys, int& lastFrame) {
  if (!keys.is_array()) {
    node.complain(name, "keyframes are not a list");
    return nullptr;
  }
  auto track = std::make_shared<TimelineTrack>();
  track->property = property;
  for (const Json& key : keys) {
    Keyframe k;
    // The contains checks must come first, because reading a missing key from a const Json object
    // with [] is undefined.
    const Json* f = key.is_object() && key.contains("f") ? &key["f"] : nullptr;
    const Json* v = key.is_object() && key.contains("v") ? &key["v"] : nullptr;
    if (!f || !v || !jsonInt(*f, k.frame, 0, kMaxFrame) || !readKeyValue(property, *v, k)) {
      node.complain(name, "has a key that is not {\"f\": frame, \"v\": value}");
      continue;
    }
    if (key.contains("ease")) {
      const Json& e = key["ease"];
      if (!e.is_string() || !readEase(e.get<std::string>(), k.ease))
        node.complain(name, "has an unknown ease (linear is used)");
    }
    track->keys.push_back(std::move(k));
  }
  // The stable sort keeps file order among keys on one frame, so unique below keeps the one
  // written first. Keys on frames 10, 0, 10 end up as 0, 10, with the earlier of the two tens.
  // sampleTrack relies on this ascending order without duplicates.
  std::stable_sort(track->keys.begin(), track->keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  auto dup = std::unique(track->keys.begin(), track->keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame == b.frame; });
  if (dup != track->keys.end()) {
    node.complain(name, "has two keys on one frame (the first is kept)");
    track->keys.erase(dup, track->keys.end());
  }
  if (track->keys.empty()) return nullptr;
  // After sorting, the last key has the largest frame.
  lastFrame = std::max(lastFrame, track->keys.back().frame);
  return track;
}

// The list under `key`, or null (logged when it is something else).
const Json* findList(const JsonFields& tl, const char* key) {
  const Json* list = tl.find(key);
  if (list && !list->is_array()) {
    tl.complain(key, "is not a list");
    return nullptr;
  }
  return list;
}

// An animation's end counts towards the default duration, so that without an explicit "duration"
// the timeline is long enough to play it whole.
void parseAnimations(const JsonFields& tl, TimelineData& data, int& last) {
  const Json* list = findList(tl, "animations");
  if (!list) return;
  for (const Json& a : *list) {
    TimelineAnimation anim;
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("start") || !a.contains("end") ||
        !jsonInt(a["start"], anim.start, 0, kMaxFrame) || !jsonInt(a["end"], anim.end, 0, kMaxFrame) ||
        anim.end < anim.start) {
      tl.complain("animations", "has an entry that is not {name, start, end} with end >= start");
      continue;
    }
    anim.name = a["name"].get<std::string>();
    last = std::max(last, anim.end);
    data.animations.push_back(std::move(anim));
  }
}

void parseEvents(const JsonFields& tl, TimelineData& data, int& last) {
  const Json* list = findList(tl, "events");
  if (!list) return;
  for (const Json& e : *list) {
    TimelineEvent ev;
    if (!e.is_object() || !e.contains("frame") || !jsonInt(e["frame"], ev.frame, 0, kMaxFrame) || !e.contains("text") ||
        !e["text"].is_string()) {
      tl.complain("events", "has an entry that is not {frame, text}");
      continue;
    }
    ev.text = e["text"].get<std::string>();
    last = std::max(last, ev.frame);
    data.events.push_back(std::move(ev));
  }
  // Stable, so events on the same frame are reported in the order the file lists them.
  std::stable_sort(data.events.begin(), data.events.end(),
                   [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
}

}  // namespace

std::vector<std::shared_ptr<const TimelineTrack>> parseTracks(const JsonFields& node, int& lastFrame) {
  std::vector<std::shared_ptr<const TimelineTrack>> tracks;
  const Json* frames = node.find("frames");
  if (!frames) return tracks;
  if (!frames->is_object()) {
    node.complain("frames", "is not an object");
    return tracks;
  }
  for (const auto& item : frames->items()) {
    const std::string& key = item.key();
    const PropertyName* p = std::find_if(std::begin(kProperties), std::end(kProperties),
                                         [&](const PropertyName& n) { return key == n.name; });
    // An unknown name costs only its own entry; the other properties of the node are still read.
    if (p == std::end(kProperties)) {
      node.complain(key.c_str(), "is not an animated property");
      continue;
    }
    if (auto t = parseTrack(node, p->name, p->property, item.value(), lastFrame)) tracks.push_back(std::move(t));
  }
  return tracks;
}

// Call it after the file's nodes have been parsed, since lastKeyFrame is final only then.
std::shared_ptr<const TimelineData> parseTimeline(const Json& timeline, const std::string& source, int lastKeyFrame) {
  if (!timeline.is_object()) {
    ENG_LOGW("LayoutReader: %s: \"timeline\" is not an object; the layout has no timeline", source.c_str());
    return nullptr;
  }
  JsonFields tl(timeline, source + ": timeline");
  auto data = std::make_shared<TimelineData>();
  float fps = 60;
  // The rejected number is already in fps, so 60 has to be put back. Timeline::step divides by
  // this value, which is why zero must not get through.
  if (tl.readFloat("fps", fps) && (fps <= 0 || fps > 1000)) {
    tl.complain("fps", "is not between 0 and 1000 (60 is used)");
    fps = 60;
  }
  data->fps = fps;
  int last = lastKeyFrame;
  parseAnimations(tl, *data, last);
  parseEvents(tl, *data, last);
  // The duration is a count and last is an index: a last frame of 59 gives 60. With no keys,
  // animations or events last is -1, and the result is raised to 1 so that frame 0 exists.
  data->duration = last + 1 > 1 ? last + 1 : 1;
  // An explicit duration replaces the computed one, even with a shorter one, and Timeline then
  // clamps its ranges to it. The limit is one above kMaxFrame because frame kMaxFrame needs that
  // many frames.
  tl.readInt("duration", data->duration, 1, kMaxFrame + 1);
  return data;
}

}  // namespace eng::layout
