/*
 * Tells the player that the data folder is taken, on standard error first and then in a message
 * box if video starts.
 */
#include "SecondGameNotice.h"

#include <SDL.h>

#include <cstdio>

#include "VideoStart.h"

namespace host {

std::string anotherGameLine(const std::string& folder, long holder) {
  const std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
  return "plindor: another Plindor game" + who + " is using the data folder " + folder +
         "; close it first, or give this one another --data-dir";
}

void tellAnotherGameHasTheFolder(const std::string& folder, long holder) {
  std::fprintf(stderr, "%s\n", anotherGameLine(folder, holder).c_str());
  const std::string text = "Plindor is already running with the data folder\n" + folder +
                           "\n\nTwo games on one save would undo each other's progress. Close the other "
                           "game first.";
  // A failed start has already shut SDL down, so SDL_Quit below is for the successful one.
  if (!startVideo(VideoQuiet::Yes)) return;  // no display: the line was all
  // Blocks until the box is closed; having no parent window, it needs none opened before.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Plindor is already running", text.c_str(), nullptr);
  SDL_Quit();
}

}  // namespace host
