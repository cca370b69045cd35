#pragma once
/// The level tools the application offers on its command line. Both expect the data folder
/// set (`SetDataRoot`) and are given every component type the levels name (engine, level
/// and game types), which their scratch engines use; both print their errors and return a
/// process exit code (0: success).

#include <string>

#include "engine/level/LevelLoader.h"

namespace engine {

class TypeRegistry;

/// Checks every level under `<dataDir>/levels` (each planned, then instantiated into a
/// scratch engine with physics, so shape errors count too) and the themes' indices.
/// Prints each error as one line on stdout and a summary; 0 when all are clean, 1 otherwise.
int LintLevels(const std::string& dataDir, const TypeRegistry& types, const LevelOptions& options = {});

/// Draws the whole level `levelPath` (a data-relative path such as
/// "levels/grassfield/00.tmj", or a file inside the data folder) into `outPng`: terrain and
/// objects as the game draws them, collider outlines, and each object's id and name.
/// 32 pixels per world unit (less for very long levels). 0 on success, 1 on any error.
int RenderLevelToPng(const std::string& levelPath, const std::string& outPng, const TypeRegistry& types,
                     const LevelOptions& options = {});

}  // namespace engine
