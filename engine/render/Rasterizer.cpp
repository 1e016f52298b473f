#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

constexpr uint32_t kOpaqueWhite = 0xffffffffu;

// x * y / 255, rounded, for 0..255 operands.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// Straight ARGB to premultiplied.
inline uint32_t Premultiply(uint32_t c) {
  const uint32_t a = c >> 24;
  if (a == 255) return c;
  return a << 24 | Mul255((c >> 16) & 0xff, a) << 16 | Mul255((c >> 8) & 0xff, a) << 8 |
         Mul255(c & 0xff, a);
}

// Two 8-bit channels at once (0x00XX00YY) times f / 255.
inline uint32_t MulPair(uint32_t x, uint32_t f) {
  const uint32_t t = x * f + 0x00800080u;
  return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Premultiplied source over the destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t ia = 255 - (s >> 24);
  return s + (MulPair(d & 0x00ff00ffu, ia) | MulPair((d >> 8) & 0x00ff00ffu, ia) << 8);
}

// Each channel times the tint's (premultiplied, so the alpha scales the colour too).
inline uint32_t Modulate(uint32_t s, uint32_t t) {
  return Mul255(s >> 24, t >> 24) << 24 | Mul255((s >> 16) & 0xff, (t >> 16) & 0xff) << 16 |
         Mul255((s >> 8) & 0xff, (t >> 8) & 0xff) << 8 | Mul255(s & 0xff, t & 0xff);
}

#if defined(__SSE2__)
// Per 16-bit lane: x * y / 255, rounded.
inline __m128i Mul255x8(__m128i x, __m128i y) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i AlphaLanes(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// Four premultiplied pixels over four destination pixels.
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i ia_lo = _mm_sub_epi16(full, AlphaLanes(_mm_unpacklo_epi8(s, zero)));
  const __m128i ia_hi = _mm_sub_epi16(full, AlphaLanes(_mm_unpackhi_epi8(s, zero)));
  const __m128i lo = Mul255x8(_mm_unpacklo_epi8(d, zero), ia_lo);
  const __m128i hi = Mul255x8(_mm_unpackhi_epi8(d, zero), ia_hi);
  return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

#endif

// dst[i] = (src[i] * tint) over dst[i].
void BlendSpan(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), _mm_setzero_si128());
  const bool white = tint == kOpaqueWhite;
  const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (!white) {
      // Tinted: the products stay in 16-bit lanes for the blend.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xffff) continue;
      const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
      const __m128i lo = Mul255x8(_mm_unpacklo_epi8(s, zero), tint16);
      const __m128i hi = Mul255x8(_mm_unpackhi_epi8(s, zero), tint16);
      __m128i* d = reinterpret_cast<__m128i*>(dst + i);
      const __m128i dv = _mm_loadu_si128(d);
      const __m128i dlo =
          Mul255x8(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(full, AlphaLanes(lo)));
      const __m128i dhi =
          Mul255x8(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(full, AlphaLanes(hi)));
      _mm_storeu_si128(d, _mm_packus_epi16(_mm_add_epi16(lo, dlo), _mm_add_epi16(hi, dhi)));
      continue;
    }
    // Four transparent pixels change nothing; four opaque ones replace what is there.
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), alphaBits));
    if (opaque == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), _mm_setzero_si128())) ==
        0xffff)
      continue;
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
  }
#endif
  if (tint == kOpaqueWhite) {
    for (; i < n; ++i) dst[i] = Over(src[i], dst[i]);
  } else {
    for (; i < n; ++i) dst[i] = Over(Modulate(src[i], tint), dst[i]);
  }
}

// dst[i] = color over dst[i], color premultiplied.
void FillSpan(uint32_t* dst, int n, uint32_t color) {
  if (color >> 24 == 255) {
    std::fill(dst, dst + n, color);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(int(color));
  for (; i + 4 <= n; i += 4) {
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(color, dst[i]);
}

// The four channels of a pixel in 16-bit lanes of a 64-bit word, for weighted sums.
inline uint64_t Expand(uint32_t p) {
  uint64_t x = p;
  x = (x | x << 16) & 0x0000ffff0000ffffull;
  return (x | x << 8) & 0x00ff00ff00ff00ffull;
}

inline uint32_t Compress(uint64_t x) {
  x &= 0x00ff00ff00ff00ffull;
  x = (x | x >> 8) & 0x0000ffff0000ffffull;
  return uint32_t(x | x >> 16);
}

// Weights are 0..256.
inline uint64_t Mix(uint64_t a, uint64_t b, uint32_t w) {
  return ((a * (256 - w) + b * w + 0x0080008000800080ull) >> 8) & 0x00ff00ff00ff00ffull;
}

// The texel at (tx + fx / 256, row0 + fy / 256) between four neighbours; the caller
// clamps: b is a's right neighbour or a itself at the edge, r1 is r0's next row or r0.
inline uint32_t Bilinear(const uint32_t* r0, const uint32_t* r1, int a, int b, uint32_t fx,
                         uint32_t fy) {
#if defined(__SSE2__)
  if (b == a + 1) {
    // Both rows' pairs in 16-bit lanes, mixed down then across; weights in 7 bits so the
    // signed products fit.
    const __m128i zero = _mm_setzero_si128();
    const __m128i t0 =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + a)), zero);
    const __m128i t1 =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + a)), zero);
    const __m128i wy = _mm_set1_epi16(short(fy >> 1)), wx = _mm_set1_epi16(short(fx >> 1));
    const __m128i v =
        _mm_add_epi16(t0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(t1, t0), wy), 7));
    const __m128i right = _mm_srli_si128(v, 8);
    const __m128i h =
        _mm_add_epi16(v, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, v), wx), 7));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
  }
#endif
  return Compress(
      Mix(Mix(Expand(r0[a]), Expand(r0[b]), fx), Mix(Expand(r1[a]), Expand(r1[b]), fx), fy));
}

// Whole numbers around x without a library call; x is first kept well inside int's range.
inline int FloorInt(float x) {
  x = std::clamp(x, -1e9f, 1e9f);
  const int t = int(x);
  return t - (float(t) > x ? 1 : 0);
}
inline int CeilInt(float x) {
  x = std::clamp(x, -1e9f, 1e9f);
  const int t = int(x);
  return t + (float(t) < x ? 1 : 0);
}
// 16.16 fixed point, rounded half away from zero as lround does.
inline int32_t Fixed16(float v) {
  return int32_t(std::clamp(v * 65536.f + (v >= 0 ? 0.5f : -0.5f), -2e9f, 2e9f));
}

// First pixel from the centres' rule: a pixel is covered when its centre is at or after lo.
inline int FirstCovered(float lo) {
  return CeilInt(lo - 0.5f);
}

// Pixels i of the row with lo <= f0 + i * step < hi; inverse is 1 / step.
void SolveSpan(float f0, float step, float inverse, float lo, float hi, int& begin, int& end) {
  if (step > 0) {
    begin = std::max(begin, CeilInt((lo - f0) * inverse));
    end = std::min(end, CeilInt((hi - f0) * inverse));
  } else if (step < 0) {
    begin = std::max(begin, FloorInt((hi - f0) * inverse) + 1);
    end = std::min(end, FloorInt((lo - f0) * inverse) + 1);
  } else if (f0 < lo || f0 >= hi) {
    end = begin;
  }
}

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Narrows [begin, end) to the i with lo <= start + i * step < hi.
void StepRange(int64_t start, int64_t step, int64_t lo, int64_t hi, int& begin, int& end) {
  if (step > 0) {
    begin = int(std::max<int64_t>(begin, -FloorDiv(start - lo, step)));
    end = int(std::min<int64_t>(end, -FloorDiv(start - hi, step)));
  } else if (step < 0) {
    begin = int(std::max<int64_t>(begin, FloorDiv(start - hi, -step) + 1));
    end = int(std::min<int64_t>(end, FloorDiv(start - lo, -step) + 1));
  } else if (start < lo || start >= hi) {
    end = begin;
  }
}

}  // namespace

void Rasterizer::SetTarget(uint32_t* pixels, int pitch, int width, int rowBegin, int rowEnd) {
  pixels_ = pixels;
  pitch_ = pitch;
  width_ = width;
  rowBegin_ = rowBegin;
  rowEnd_ = rowEnd;
  if (span_.size() < size_t(width)) span_.resize(size_t(width));
}

void Rasterizer::Upright(const Texture* texture, const Point* quad) {
  float x0 = quad[0].x, x1 = quad[2].x, y0 = quad[0].y, y1 = quad[2].y;
  float u0 = quad[0].u, u1 = quad[2].u, v0 = quad[0].v, v1 = quad[2].v;
  if (x1 < x0) std::swap(x0, x1), std::swap(u0, u1);
  if (y1 < y0) std::swap(y0, y1), std::swap(v0, v1);
  const int left = std::max(0, FirstCovered(x0)), right = std::min(width_, FirstCovered(x1));
  const int top = std::max(rowBegin_, FirstCovered(y0)),
            bottom = std::min(rowEnd_, FirstCovered(y1));
  if (left >= right || top >= bottom) return;
  const uint32_t tint = Premultiply(quad[0].color);
  const int n = right - left;
  if (!texture) {
    for (int y = top; y < bottom; ++y) FillSpan(Row(y) + left, n, tint);
    return;
  }
  const int tw = texture->w, th = texture->h;
  const uint32_t* texels = texture->pixels.data();
  // Texel coordinates (centres at whole numbers) of the first covered pixel's centre, and
  // the steps from pixel to pixel, in 16.16.
  const float su = (u1 - u0) * float(tw) / (x1 - x0), sv = (v1 - v0) * float(th) / (y1 - y0);
  const float fu = u0 * float(tw) + (float(left) + 0.5f - x0) * su - 0.5f;
  // Rows step from the quad's own first row, so a band starting lower gets the same values.
  const int firstRow = FirstCovered(y0);
  const float fv = v0 * float(th) + (float(firstRow) + 0.5f - y0) * sv - 0.5f;
  const int32_t du = Fixed16(su), dv = Fixed16(sv);
  const int32_t u16 = Fixed16(fu);
  int32_t v16 = Fixed16(fv) + dv * (top - firstRow);
  // Drawn at the texture's own size on whole texels: a copy, no filtering.
  auto onTexel = [](int32_t f) { return ((f + 128) & 0xffff) < 256; };
  const bool unscaled =
      std::abs(du - 65536) < 2 && std::abs(dv - 65536) < 2 && onTexel(u16) && onTexel(v16);
  uint32_t* span = span_.data();
  for (int y = top; y < bottom; ++y, v16 += dv) {
    const int ty = unscaled ? (v16 + 128) >> 16 : v16 >> 16;
    const int y0c = std::clamp(ty, 0, th - 1), y1c = unscaled ? y0c : std::clamp(ty + 1, 0, th - 1);
    // Only pixels reaching a texel that is not transparent on either row.
    const Texture::Run run0 = texture->rows[size_t(y0c)], run1 = texture->rows[size_t(y1c)];
    const int lo = std::min(run0.begin == run0.end ? tw : run0.begin,
                            run1.begin == run1.end ? tw : run1.begin);
    const int hi = std::max(run0.end, run1.end);
    if (lo >= hi) continue;
    // Pixel i reads texels tx and tx + 1, tx = (u16 + i * du) >> 16 (unscaled: one texel,
    // one further on); it matters when tx + 1 >= lo and tx < hi.
    const int64_t start = unscaled ? int64_t(u16) + 128 - 65536 : u16;
    int begin = 0, end = n;
    StepRange(start, du, (int64_t(lo) - 1) << 16, int64_t(hi) << 16, begin, end);
    if (begin >= end) continue;
    const uint32_t* r0 = texels + ptrdiff_t(y0c) * tw;
    if (unscaled) {
      int32_t u = u16 + 128 + begin * du;
      for (int i = begin; i < end; ++i, u += du) span[i] = r0[std::clamp(u >> 16, 0, tw - 1)];
    } else {
      const uint32_t* r1 = texels + ptrdiff_t(y1c) * tw;
      const auto fy = uint32_t((v16 >> 8) & 0xff);
      // Inside, both neighbours are there and need no clamping.
      int inner = begin, innerEnd = end;
      StepRange(u16, du, 0, int64_t(tw - 1) << 16, inner, innerEnd);
      if (inner >= innerEnd) inner = innerEnd = end;
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128(), wy = _mm_set1_epi16(short(fy >> 1));
      int32_t iu = u16 + inner * du;
      for (int i = inner; i < innerEnd; ++i, iu += du) {
        const int a = iu >> 16;
        const __m128i t0 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + a)), zero);
        const __m128i t1 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + a)), zero);
        const __m128i wx = _mm_set1_epi16(short((iu >> 9) & 0x7f));
        const __m128i v =
            _mm_add_epi16(t0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(t1, t0), wy), 7));
        const __m128i h = _mm_add_epi16(
            v, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_srli_si128(v, 8), v), wx), 7));
        span[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
      }
#else
      int32_t iu = u16 + inner * du;
      for (int i = inner; i < innerEnd; ++i, iu += du)
        span[i] = Bilinear(r0, r1, iu >> 16, (iu >> 16) + 1, uint32_t((iu >> 8) & 0xff), fy);
#endif
      int32_t u = u16 + begin * du;
      for (int i = begin; i < end; ++i, u += du) {
        if (i == inner) {
          i = innerEnd - 1;
          u = u16 + i * du;
          continue;
        }
        const int tx = u >> 16;
        const int a = std::clamp(tx, 0, tw - 1), b = std::clamp(tx + 1, 0, tw - 1);
        span[i] = Bilinear(r0, r1, a, b, uint32_t((u >> 8) & 0xff), fy);
      }
    }
    BlendSpan(Row(y) + left + begin, span + begin, end - begin, tint);
  }
}

void Rasterizer::Turned(const Texture& texture, const Point* quad) {
  float minX = quad[0].x, maxX = minX, minY = quad[0].y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, quad[i].x);
    maxX = std::max(maxX, quad[i].x);
    minY = std::min(minY, quad[i].y);
    maxY = std::max(maxY, quad[i].y);
  }
  const int left = std::max(0, FirstCovered(minX)), right = std::min(width_, FirstCovered(maxX));
  const int top = std::max(rowBegin_, FirstCovered(minY)),
            bottom = std::min(rowEnd_, FirstCovered(maxY));
  if (left >= right || top >= bottom) return;
  // A screen point p maps to (a, b) in 0..1 across the picture: p = q0 + a*(q1-q0) + b*(q3-q0);
  // the edges are at right angles, so a and b are projections.
  const float qx = quad[0].x, qy = quad[0].y;
  const float ex = quad[1].x - qx, ey = quad[1].y - qy;
  const float fx = quad[3].x - qx, fy = quad[3].y - qy;
  const float e2 = ex * ex + ey * ey, f2 = fx * fx + fy * fy;
  if (e2 <= 0 || f2 <= 0) return;
  const float ax = ex / e2, ay = ey / e2, bx = fx / f2, by = fy / f2;
  const int tw = texture.w, th = texture.h;
  // Texel coordinates along a and b, in 16.16.
  const float u0 = quad[0].u * float(tw), du = (quad[1].u - quad[0].u) * float(tw);
  const float v0 = quad[0].v * float(th), dv = (quad[3].v - quad[0].v) * float(th);
  // Only where the picture is not transparent: its visible box, across a and b.
  auto range = [](float t0, float dt, int lo, int hi, float& from, float& to) {
    from = 0;
    to = 1;
    if (dt == 0) return;
    float x = (float(lo) - t0) / dt, y = (float(hi) - t0) / dt;
    if (x > y) std::swap(x, y);
    from = std::max(from, x);
    to = std::min(to, y);
  };
  float aFrom = 0, aTo = 1, bFrom = 0, bTo = 1;
  range(u0, du, texture.visibleLeft, texture.visibleRight, aFrom, aTo);
  range(v0, dv, texture.visibleTop, texture.visibleBottom, bFrom, bTo);
  if (aFrom >= aTo || bFrom >= bTo) return;
  const uint32_t tint = Premultiply(quad[0].color);
  const uint32_t* texels = texture.pixels.data();
  uint32_t* span = span_.data();
  const float invAx = ax != 0 ? 1 / ax : 0, invBx = bx != 0 ? 1 / bx : 0;
  const int32_t su = Fixed16(ax * du), sv = Fixed16(bx * dv);
  for (int y = top; y < bottom; ++y) {
    const float py = float(y) + 0.5f - qy, px = float(left) + 0.5f - qx;
    const float a = px * ax + py * ay, b = px * bx + py * by;
    int begin = 0, end = right - left;
    SolveSpan(a, ax, invAx, aFrom, aTo, begin, end);
    SolveSpan(b, bx, invBx, bFrom, bTo, begin, end);
    if (begin >= end) continue;
    // Texel position along the row, in 16.16.
    int32_t u = Fixed16(u0 + (a + float(begin) * ax) * du),
            v = Fixed16(v0 + (b + float(begin) * bx) * dv);
    // Positions move in a straight line: both ends inside the texture, all of them are.
    const int32_t lastU = u + su * (end - 1 - begin), lastV = v + sv * (end - 1 - begin);
    auto inside = [&](int32_t fu, int32_t fv) {
      return fu >= 0 && fv >= 0 && (fu >> 16) < tw && (fv >> 16) < th;
    };
    if (inside(u, v) && inside(lastU, lastV)) {
      for (int i = begin; i < end; ++i, u += su, v += sv)
        span[i] = texels[ptrdiff_t(v >> 16) * tw + (u >> 16)];
    } else {
      for (int i = begin; i < end; ++i, u += su, v += sv) {
        const int tx = std::clamp(u >> 16, 0, tw - 1), ty = std::clamp(v >> 16, 0, th - 1);
        span[i] = texels[ptrdiff_t(ty) * tw + tx];
      }
    }
    BlendSpan(Row(y) + left + begin, span + begin, end - begin, tint);
  }
}

void Rasterizer::Triangles(const Texture* texture, const Point* points, const int* indices,
                           int count) {
  for (int i = 0; i + 2 < count; i += 3)
    Triangle(texture, points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
}

void Rasterizer::Triangle(const Texture* texture, const Point& pa, const Point& pb,
                          const Point& pc) {
  // Corners on a grid of 1/256 px: the edge functions are exact, so two triangles sharing
  // an edge agree on every pixel along it.
  constexpr float kSub = 256.f, kLimit = 1 << 15;
  auto fixed = [&](float v) {
    const float f = std::clamp(v, -kLimit, kLimit) * kSub;
    return int64_t(f + (f >= 0 ? 0.5f : -0.5f));
  };
  const Point* p[3] = {&pa, &pb, &pc};
  int64_t X[3], Y[3];
  for (int k = 0; k < 3; ++k) X[k] = fixed(p[k]->x), Y[k] = fixed(p[k]->y);
  // Twice the signed area; corners turned so that it is positive.
  const int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  // Pixels whose centres (k * 256 + 128) may be inside.
  const int left = int(std::max<int64_t>(0, FloorDiv(minX - 128, 256)));
  const int right = int(std::min<int64_t>(width_, FloorDiv(maxX - 128, 256) + 1));
  const int top = int(std::max<int64_t>(rowBegin_, FloorDiv(minY - 128, 256)));
  const int bottom = int(std::min<int64_t>(rowEnd_, FloorDiv(maxY - 128, 256) + 1));
  if (left >= right || top >= bottom) return;

  // Edge k runs from corner k to corner k+1; E(px, py) = A*px + B*py + C is >= 0 inside.
  // On an edge only top and left edges cover the pixel (the top-left rule): the others
  // need E > 0, that is E - 1 >= 0.
  struct Edge {
    int64_t a, b, c, bias;
  } edges[3];
  for (int k = 0; k < 3; ++k) {
    const int j = (k + 1) % 3;
    const int64_t dx = X[j] - X[k], dy = Y[j] - Y[k];
    Edge& e = edges[k];
    e.a = -dy;
    e.b = dx;
    e.c = dy * X[k] - dx * Y[k];
    const bool topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
    e.bias = topLeft ? 0 : -1;
  }

  const bool flat = pa.color == pb.color && pa.color == pc.color;
  const uint32_t flatColor = Premultiply(pa.color);
  // Attribute planes over pixel centres for textures and colour gradients: value =
  // at0 + dx * x + dy * y, from the corners' barycentric weights.
  struct Plane {
    float at0, dx, dy;
  };
  auto plane = [&](float f0, float f1, float f2) {
    const float x0 = float(X[0]) / kSub, y0 = float(Y[0]) / kSub;
    const float x1 = float(X[1]) / kSub - x0, y1 = float(Y[1]) / kSub - y0;
    const float x2 = float(X[2]) / kSub - x0, y2 = float(Y[2]) / kSub - y0;
    const float det = x1 * y2 - x2 * y1;
    const float g1 = f1 - f0, g2 = f2 - f0;
    const float dx = (g1 * y2 - g2 * y1) / det, dy = (g2 * x1 - g1 * x2) / det;
    return Plane{f0 - dx * (x0 - 0.5f) - dy * (y0 - 0.5f), dx, dy};
  };
  Plane pu{}, pv{}, pr{}, pg{}, pbl{}, pal{};
  const int tw = texture ? texture->w : 0, th = texture ? texture->h : 0;
  if (texture) {
    pu = plane(p[0]->u * float(tw), p[1]->u * float(tw), p[2]->u * float(tw));
    pv = plane(p[0]->v * float(th), p[1]->v * float(th), p[2]->v * float(th));
  }
  if (!flat) {
    auto channel = [&](int shift) {
      return plane(float((p[0]->color >> shift) & 0xff), float((p[1]->color >> shift) & 0xff),
                   float((p[2]->color >> shift) & 0xff));
    };
    pal = channel(24);
    pr = channel(16);
    pg = channel(8);
    pbl = channel(0);
  }
  uint32_t* span = span_.data();
  for (int y = top; y < bottom; ++y) {
    const int64_t py = int64_t(y) * 256 + 128;
    int64_t begin = left, end = right;
    for (const Edge& e : edges) {
      // e0 + s * x + bias >= 0 over pixel x, whose centre is x * 256 + 128.
      const int64_t e0 = e.b * py + e.c + e.a * 128 + e.bias, s = e.a * 256;
      if (s > 0)
        begin = std::max(begin, -FloorDiv(e0, s));
      else if (s < 0)
        end = std::min(end, FloorDiv(e0, -s) + 1);
      else if (e0 < 0)
        end = begin;
    }
    if (begin >= end) continue;
    const int b = int(begin), n = int(end - begin);
    uint32_t* row = Row(y) + b;
    if (!texture && flat) {
      FillSpan(row, n, flatColor);
      continue;
    }
    const float fy = float(y);
    for (int i = 0; i < n; ++i) {
      const float fx = float(b + i);
      uint32_t texel = kOpaqueWhite;
      if (texture) {
        const int tx = std::clamp(FloorInt(pu.at0 + pu.dx * fx + pu.dy * fy), 0, tw - 1);
        const int ty = std::clamp(FloorInt(pv.at0 + pv.dx * fx + pv.dy * fy), 0, th - 1);
        texel = texture->pixels[size_t(ty) * size_t(tw) + size_t(tx)];
      }
      if (!flat) {
        auto at = [&](const Plane& q) {
          return uint32_t(std::clamp(q.at0 + q.dx * fx + q.dy * fy + 0.5f, 0.f, 255.f));
        };
        const uint32_t c = at(pal) << 24 | at(pr) << 16 | at(pg) << 8 | at(pbl);
        texel = Modulate(texel, Premultiply(c));
      }
      span[i] = texel;
    }
    BlendSpan(row, span, n, flat ? flatColor : kOpaqueWhite);
  }
}

}  // namespace eng
