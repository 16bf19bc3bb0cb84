#pragma once
// Where resource files come from: the folders of the file system, or the
// members of one zip archive. Names are those of the source: a path on the
// file system, or a member's name inside the archive.
#include <memory>
#include <string>
#include <vector>

#include "platform/ResourceStream.h"

namespace eng {

class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  // Whether `name` is a file the source holds (not a folder).
  virtual bool isFile(const std::string& name) const = 0;
  // A reader over the file, or null with `why` set.
  virtual std::unique_ptr<ResourceStream> open(const std::string& name, std::string& why) const = 0;
  // The files directly inside `folder` ("" or ending with '/'), as names of
  // the source, in name order.
  virtual std::vector<std::string> filesIn(const std::string& folder) const = 0;
};

// The file system itself: names are paths.
const ResourceSource& fileSystemSource();

}  // namespace eng
