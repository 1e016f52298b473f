#pragma once
#include <SDL.h>

namespace eng {

struct Texture;

// Turned sprites for SDL's software renderer. Its triangle path blends about three times
// slower per pixel than its copy path, and turned sprites are most of a busy battle's
// pixels, so each turned quad is resampled here (nearest texel, as the triangles sample),
// tinted, into a staging texture and drawn with an upright copy. Only for textures that
// keep their pixels (Texture::pixels), which the software renderer's textures do.
class TurnedQuadStage {
 public:
  explicit TurnedQuadStage(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnedQuadStage();
  TurnedQuadStage(const TurnedQuadStage&) = delete;
  TurnedQuadStage& operator=(const TurnedQuadStage&) = delete;

  enum class Result { copied, offScreen, refused };
  // quad: the four corners as Renderer::Submit makes them (top-left, top-right,
  // bottom-right, bottom-left of the picture), one colour. Queues the copy; refused when
  // the quad cannot go this way and should be drawn as triangles.
  Result Draw(const Texture& texture, const SDL_Vertex* quad, int outputWidth, int outputHeight);
  const SDL_Texture* texture() const { return stage_; }

 private:
  struct Area {
    int x, y;
  };
  bool Reserve(int w, int h, Area& at);

  SDL_Renderer* renderer_;
  SDL_Texture* stage_ = nullptr;
  bool failed_ = false;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace eng
