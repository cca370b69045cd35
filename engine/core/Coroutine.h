#pragma once
/// The coroutine library's types under the engine's names. A standard library with
/// `<coroutine>` gives them; an older one (libc++ 13, the web build's) has the same types in
/// `<experimental/coroutine>`, which its compiler also uses for `co_await`.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine
#else
#include <experimental/coroutine>
namespace engine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine
#endif
