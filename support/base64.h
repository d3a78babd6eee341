#pragma once
// Base64 (RFC 4648, standard alphabet, with padding, no line breaks) of a byte string, as a data: URI
// carries an image.
#include <string>
#include <string_view>

std::string Base64(std::string_view bytes);
