#pragma once
/// A scripted session for the kill test (`ballquest --scripted-session JOURNAL`, tools/killtest):
/// the real game from boot on the given save folder, in real time and drawing nothing,
/// earning coins, buying hearts and winning levels by the record's own calls at a brisk,
/// random pace, until it is killed (or `seconds` pass). Every state of the record is
/// appended to JOURNAL as "<CLOCK_MONOTONIC ms> <record text>" the frame it appears, so a
/// killer can tell what had to be on disk at the moment of the kill.

#include <string>

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace app {

/// Runs the session; returns the exit code (1 when the journal cannot be written).
int RunScriptedSession(engine::Engine& engine, engine::RenderSystem& render, const std::string& journal,
                       double seconds);

}  // namespace app
