#pragma once
// Per-user protection of secrets kept in the settings store (the FTP password): only the same
// user on the same machine can read them back. The key is derived from a random 0600 key file in
// the user's config folder and the machine id; the protected form is printable text.

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// "MV1:" followed by base64 of nonce and ciphertext. Raises PlatformError when the key file
// cannot be created or read.
std::string ProtectText(std::string_view plain);
// The plain text, or nothing when the value was protected for another user or machine, is
// damaged, or is not in the protected form at all.
std::optional<std::string> UnprotectText(std::string_view protectedText);

}  // namespace morvel
