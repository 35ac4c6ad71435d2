#pragma once
// Player ids and tokens. A token is 256 random bits from the kernel, handed to
// the player once; the store keeps only its SHA-256, so a copy of the
// database lets nobody act as a player. Hashes are compared in constant time.
#include <string>
#include <string_view>

namespace server {

// `bytes` random bytes from getrandom(2), as lower-case hex. Throws
// std::runtime_error when the kernel gives none.
std::string randomHex(size_t bytes);

// A new token (64 hex digits) and a new public player id (16 hex digits).
inline std::string newToken() {
    return randomHex(32);
}
inline std::string newPlayerId() {
    return randomHex(8);
}

// SHA-256 of `text` as lower-case hex.
std::string sha256Hex(std::string_view text);

// Equal strings, in a time that depends only on their lengths.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace server
