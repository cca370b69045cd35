# Sourced by the web build scripts: Debian's emscripten with a cache we may write to.
# Debian ships emscripten's system libraries prebuilt in a frozen cache; a symlink copy of it
# lets the compiler add what it lacks (its lock file, new variants) without touching /usr.
# Usage: . tools/web/emenv.sh CACHE-DIR
em_cache=$(realpath -m "$1")
if [ ! -f "$em_cache/.linked" ]; then
  rm -rf "$em_cache" && mkdir -p "$em_cache"
  cp -as /usr/share/emscripten/cache/. "$em_cache/"
  rm -f "$em_cache/cache.lock"
  touch "$em_cache/.linked"
fi
export EM_CACHE=$em_cache
export EM_FROZEN_CACHE=
# The compiler's JavaScript tools (acorn) live in Debian's node folder.
export NODE_PATH=/usr/share/nodejs
unset em_cache
