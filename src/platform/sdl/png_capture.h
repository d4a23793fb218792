#pragma once
// Reads what a renderer has drawn back into a 24-bit RGB image and writes it as PNG.
#include <SDL.h>

#include <string>

namespace bm {

bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path, std::string* error);

}  // namespace bm
