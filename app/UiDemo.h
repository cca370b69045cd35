#pragma once
/// The interface part of the demo scene: a canvas with a button, a slider, a recycled
/// scroll list and one label per language, built in code on top of the world demo.

namespace app {

/// Builds the demo canvas in the current engine (the button plays "onClick").
void BuildUiDemo();

}  // namespace app
