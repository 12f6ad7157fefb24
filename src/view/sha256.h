// SHA-256 of a text, and its base64 form: the page's content-security
// policy names its one script by this hash.
#ifndef NOVRIC_VIEW_SHA256_H_
#define NOVRIC_VIEW_SHA256_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace view {

// The 32-byte SHA-256 digest of text.
std::array<std::uint8_t, 32> sha256(std::string_view text);

// The digest in base64 with padding, as a 'sha256-...' source names it.
std::string sha256_base64(std::string_view text);

}  // namespace view

#endif  // NOVRIC_VIEW_SHA256_H_
