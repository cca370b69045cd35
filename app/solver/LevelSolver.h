#pragma once
/// Finds a winning input sequence for a level by searching the game's own deterministic
/// play: a beam search over segments of held controls (right, left, jump and their mixes,
/// `segment` physics steps each). Every state in the beam is a live forked snapshot
/// (`SnapshotPool`); each depth branches every state once per held set, scores the children
/// by the route distance to the gate (`RouteField`, looking a little ahead along the
/// velocity), the hearts kept and the coins taken, keeps the best of each small cell of
/// position and speed, and goes on until a child is drawn into the gate. A beam that stops
/// gaining ground is tried again wider. The winner's presses and releases are replayed from
/// a fresh session in this process before they count: twice, asking for the same steps,
/// coins and final ball position bit for bit. Then pairs of inputs the win does without are
/// dropped (a win no slower, no fewer coins), and the result is replayed twice again.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/solver/PlayState.h"
#include "engine/level/Replay.h"

namespace app {

struct SolveOptions {
  std::string level;              ///< data-relative map path ("levels/grassfield/03.tmj")
  double budget = 60.0;           ///< wall-clock seconds before giving up
  bool allCoins = false;          ///< a win must have taken every coin
  int jobs = 4;                   ///< snapshot families, each playing one segment at a time
  int beam = 0;                   ///< states kept per depth; 0: 10, then 30, then 90
  int segment = 8;                ///< physics steps per held set
  std::FILE* progress = nullptr;  ///< a line a second (a bar on a terminal); null: quiet
  bool simplify = true;           ///< drop the inputs the win does without
  /// The game's executable, started once per job as a snapshot family (`--solver-worker`).
  std::string workerExe = "/proc/self/exe";
};

struct SolveResult {
  bool solved = false;
  engine::Replay replay;       ///< the win (outcome, coins, time and steps filled) when solved
  app::PlayState final;        ///< the play's last state (the win, or the best state reached)
  double seconds = 0.0;        ///< wall time of the search
  float routeLength = 0;       ///< from the ball's start to the gate, world units
  float bestDistance = 0;      ///< the least route distance to the gate reached, world units
  int rounds = 0;              ///< beams tried
  std::uint64_t segments = 0;  ///< segments played in all
  double forkSeconds = 0;      ///< summed over the segments: time in fork()
  double playSeconds = 0;      ///< summed over the segments: time playing
  std::string error;           ///< why it could not search (a broken level), or why the win did not replay
};

SolveResult SolveLevel(const SolveOptions& options);

}  // namespace app
