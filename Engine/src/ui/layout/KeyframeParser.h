#pragma once
// Keyframes of a node ("frames") and the file's timeline header.
#include <memory>
#include <string>
#include <vector>

#include "JsonFields.h"
#include "eng/ui/TimelineData.h"

namespace eng::layout {

// Highest frame number a file may use; keeps frame arithmetic small.
constexpr int kMaxFrame = 1000000;

// Reads a node's "frames" object into tracks; bad keys are logged and
// skipped. `lastFrame` grows to the largest frame seen.
std::vector<std::shared_ptr<const TimelineTrack>> parseTracks(const JsonFields& node, int& lastFrame);

// Reads the "timeline" object. `lastKeyFrame` is the largest keyframe of
// the file (-1 without keys); it sets the default duration.
std::shared_ptr<const TimelineData> parseTimeline(const Json& timeline, const std::string& source, int lastKeyFrame);

}  // namespace eng::layout
