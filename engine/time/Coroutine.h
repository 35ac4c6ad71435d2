#pragma once
// The coroutine library under one name, engine::coro. Current standard
// libraries have <coroutine>; older libc++ (13, as the WebAssembly toolchain
// ships it) has the same types only in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}
#endif
