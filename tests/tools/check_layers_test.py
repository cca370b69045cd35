#!/usr/bin/env python3
"""tools/check_layers.py on small planted trees: each forbidden include fails it."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")

TABLE = """[engine]
platform
core     platform
render   core platform
ui       core platform render

[game]
frame
data
audio services
play
ui

[exceptions]
game/frame/Old.cpp game/play/Play.h
"""

# A tree that keeps to TABLE; each case adds one file to it.
CLEAN = {
    "engine/platform/Log.h": "#pragma once\n#include <string>\n",
    "engine/core/Engine.h": '#pragma once\n#include "engine/platform/Log.h"\n',
    "engine/render/Draw.h": "#pragma once\n/// Sent to SDL_RenderGeometry in the end.\nstruct NativeTexture;\n",
    "engine/render/DrawInternal.h": "#pragma once\n#include <SDL_render.h>\n",
    "engine/render/Draw.cpp": '#include "engine/render/DrawInternal.h"\n#include <SDL.h>\nSDL_Texture* t;\n',
    "engine/ui/Text.cpp": '#include "engine/render/DrawInternal.h"\n#include "engine/core/Engine.h"\n',
    "game/Registry.cpp": '#include "game/ui/Page.h"\n#include "game/frame/Bus.h"\n',
    "game/frame/Bus.h": '#pragma once\n#include "engine/ui/Text.h"\n',
    "game/frame/Old.cpp": '#include "game/play/Play.h"\n',
    "game/play/Play.h": '#pragma once\n#include "game/data/Item.h"\n#include "game/frame/Bus.h"\n',
    "game/ui/Page.h": '#pragma once\n#include "game/play/Play.h"\n#include "game/audio/Sound.h"\n',
    "app/main.cpp": '#include <SDL.h>\n#include "engine/render/DrawInternal.h"\n#include "game/ui/Page.h"\n',
}

PLANTED = [
    ("EngineIncludesGame", "engine/core/Bad.cpp", '#include "game/frame/Bus.h"\n', "the engine includes game/"),
    ("EngineIncludesApp", "engine/render/Bad.h", '#include "app/Demo.h"\n', "the engine includes app/"),
    ("CoreIncludesRender", "engine/core/Bad.cpp", '#include "engine/render/Draw.h"\n', "does not use render"),
    ("UnknownModule", "engine/net/Http.cpp", "int x;\n", "engine/net is no module"),
    ("PublicHeaderIncludesSdl", "engine/render/Bad.h", "#include <SDL_render.h>\n", "includes <SDL_render.h>"),
    ("PublicHeaderIncludesBox2d", "engine/core/Bad.h", "#include <box2d/box2d.h>\n", "includes <box2d/box2d.h>"),
    ("PublicHeaderNamesSdl", "engine/render/Bad.h", "struct SDL_Texture;\nSDL_Texture* t;\n", "names SDL_Texture"),
    ("PublicHeaderNamesBox2d", "engine/core/Bad.h", "class b2Body;\n", "names b2Body"),
    ("PublicHeaderIncludesInternal", "engine/ui/Bad.h", '#include "engine/render/DrawInternal.h"\n',
     "includes the internal"),
    ("GameIncludesApp", "game/play/Bad.cpp", '#include "app/Demo.h"\n', "the game includes app/"),
    ("GameIncludesSdl", "game/play/Bad.cpp", "#include <SDL.h>\n", "the game includes <SDL.h>"),
    ("GameIncludesSdlMixer", "game/audio/Bad.cpp", "#include <SDL_mixer.h>\n", "the game includes <SDL_mixer.h>"),
    ("GameIncludesBox2d", "game/play/Bad.cpp", "#include <box2d/b2_body.h>\n", "<box2d/b2_body.h>"),
    ("GameIncludesEngineInternal", "game/ui/Bad.cpp", '#include "engine/render/DrawInternal.h"\n',
     "the engine's internal"),
    ("GameFolderIncludesAbove", "game/frame/Bad.cpp", '#include "game/data/Item.h"\n', "which is not below it"),
    ("GameFolderIncludesSibling", "game/audio/Bad.cpp", '#include "game/services/Ads.h"\n',
     "which is not below it"),
    ("UnlistedGameFolder", "game/bonus/Bad.cpp", "int x;\n", "game/bonus has no place"),
]


def write_tree(root, files, table=TABLE):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    os.makedirs(os.path.join(root, "tools"), exist_ok=True)
    with open(os.path.join(root, "tools", "layers.txt"), "w", encoding="utf-8") as f:
        f.write(table)


def run(root, *extra):
    p = subprocess.run([sys.executable, SCRIPT, "--root", root, *extra], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_to_the_layers_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            code, out = run(root)
            self.assertEqual(code, 0, out)

    def test_each_planted_include_fails_and_is_named(self):
        for name, rel, text, message in PLANTED:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**CLEAN, rel: text})
                code, out = run(root)
                self.assertEqual(code, 1, out)
                self.assertIn(rel, out)
                self.assertIn(message, out)

    def test_an_exception_that_no_longer_applies_fails(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**CLEAN, "game/frame/Old.cpp": "int fixed;\n"})
            code, out = run(root)
            self.assertEqual(code, 1, out)
            self.assertIn("no longer applies", out)

    def test_an_engine_module_using_an_unknown_module_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN, TABLE.replace("render   core platform", "render   core platfrom"))
            code, out = run(root)
            self.assertNotEqual(code, 0)
            self.assertIn("platfrom", out)

    def test_a_game_source_compiled_with_sdl_on_its_include_path_fails(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            commands = os.path.join(root, "compile_commands.json")
            entries = [
                {"directory": root, "file": os.path.join(root, "game/frame/Old.cpp"),
                 "command": f"c++ -I{root} -isystem /usr/include/SDL2 -c game/frame/Old.cpp"},
                {"directory": root, "file": os.path.join(root, "engine/render/Draw.cpp"),
                 "command": f"c++ -I{root} -isystem /usr/include/SDL2 -c engine/render/Draw.cpp"},
            ]
            with open(commands, "w", encoding="utf-8") as f:
                json.dump(entries, f)
            code, out = run(root, "--compile-commands", commands)
            self.assertEqual(code, 1, out)
            self.assertIn("game/frame/Old.cpp: compiled with /usr/include/SDL2", out)
            self.assertNotIn("Draw.cpp", out)
            entries[0]["command"] = f"c++ -I{root} -c game/frame/Old.cpp"
            with open(commands, "w", encoding="utf-8") as f:
                json.dump(entries, f)
            code, out = run(root, "--compile-commands", commands)
            self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
