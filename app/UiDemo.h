#pragma once
/// The interface part of the demo scene: a canvas with a button, a slider, a recycled
/// scroll list and one label per language, built in code on top of the world demo.

namespace engine {
class Engine;
}

namespace app {

/// Builds the demo canvas in `engine` (the button plays "onClick").
void BuildUiDemo(engine::Engine& engine);

}  // namespace app
