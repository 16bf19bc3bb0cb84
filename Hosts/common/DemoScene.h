#pragma once
// An engine-only scene for trying a host without the game: sprites turning
// and pulsing at different scales, and Chinese text.
namespace eng {
class Scene;
}

namespace host {

eng::Scene* createDemoScene();

}  // namespace host
