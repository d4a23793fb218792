#pragma once
// Which way the page draws, chosen when it starts, as the desktop chooses: WebGL only where
// the browser runs it on a GPU. Where its WebGL is software-rasterised (SwiftShader, llvmpipe)
// or missing, a full-screen textured quad at the device pixel ratio alone misses the frame
// rate, so SDL's software renderer draws and only what changed is put into a 2D canvas.
// The address can force either: ?renderer=webgl or ?renderer=canvas.
#include <memory>
#include <string>

#include "platform/game_options.h"
#include "platform/sdl/pixel_target.h"

namespace bm {

struct RendererChoice {
  RendererKind kind = RendererKind::OpenGL;  // OpenGL: WebGL; Software: into `target`
  std::unique_ptr<PixelTarget> target;       // the 2D canvas, with the software renderer
  std::string reason;                        // the debug log's line
};

// Calls `ready` once the browser's answer is in (asked off the page's thread from the start), so
// that chooseRenderer() need not ask on the page's thread itself.
void whenRendererKnown(void (*ready)());
RendererChoice chooseRenderer();

}  // namespace bm
