#pragma once
// Writing an image as a PNG file: 8-bit RGBA, straight alpha, rows top down.

#include <cstdint>
#include <string>
#include <vector>

// rgba holds width * height pixels of four bytes each. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
