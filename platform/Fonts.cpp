#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "platform/Rounding.h"

namespace platform::fonts {

namespace {

constexpr int kMaxEmPixels = 1000;

// 26.6 fixed point to whole pixels, rounding up.
int CeilPixels(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

struct FontFile {
    std::string Path;
    int Index = 0;
};

// The file fontconfig picks for the family and style. "sans-serif" follows the family as a
// weaker choice, so an unknown family ends at the default sans-serif font, never at nothing.
FontFile MatchFont(const std::string& family, bool bold, bool italic) {
    FontFile found;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return found;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return found;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        found.Path = reinterpret_cast<const char*>(file);
    }
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
        found.Index = index;
    }
    FcPatternDestroy(match);
    return found;
}

// One face at one em size, with the glyphs it has rendered. Without a usable font file it
// still answers, with plain proportions and blank glyphs, so text never fails.
class Face {
  public:
    Face(FT_Library library, const FontFile& file, int em) : em_(em) {
        if (library != nullptr && !file.Path.empty() &&
            FT_New_Face(library, file.Path.c_str(), file.Index, &face_) == 0) {
            if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em)) != 0 &&
                face_->num_fixed_sizes > 0) {
                FT_Select_Size(face_, 0);
            }
            metrics_.Ascent = CeilPixels(face_->size->metrics.ascender);
            metrics_.Descent = CeilPixels(-face_->size->metrics.descender);
        } else {
            face_ = nullptr;
            metrics_.Ascent = (em * 4 + 4) / 5;
            metrics_.Descent = em - metrics_.Ascent;
        }
    }
    ~Face() {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    const Metrics& FaceMetrics() const { return metrics_; }

    const Glyph& GlyphOf(char32_t c) {
        auto it = glyphs_.find(c);
        if (it == glyphs_.end()) {
            it = glyphs_.emplace(c, Render(c)).first;
        }
        return it->second;
    }

  private:
    Glyph Render(char32_t c) const {
        Glyph g;
        if (face_ == nullptr ||
            FT_Load_Char(face_, c, FT_LOAD_DEFAULT | FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            g.Advance = (em_ + 1) / 2;
            return g;
        }
        const FT_GlyphSlot slot = face_->glyph;
        g.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        const FT_Bitmap& bitmap = slot->bitmap;
        const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        if ((!gray && !mono) || bitmap.buffer == nullptr) {
            return g;
        }
        g.Left = slot->bitmap_left;
        g.Top = slot->bitmap_top;
        g.Width = static_cast<int>(bitmap.width);
        g.Height = static_cast<int>(bitmap.rows);
        g.Coverage.resize(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height));
        const int levels = gray ? std::max(bitmap.num_grays - 1, 1) : 1;
        for (int y = 0; y < g.Height; ++y) {
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < g.Width; ++x) {
                const int value = gray ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
                g.Coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
                           static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(value * 255 / levels);
            }
        }
        return g;
    }

    int em_;
    FT_Face face_ = nullptr;
    Metrics metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontCache {
  public:
    FontCache() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
    }
    ~FontCache() {
        faces_.clear();
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    std::mutex& Mutex() { return mutex_; }

    // The caller holds Mutex().
    Face& FaceFor(const TFont& font) {
        const int em = EmPixels(font.Size);
        auto key = std::make_tuple(font.Name, font.Bold, font.Italic, em);
        auto it = faces_.find(key);
        if (it == faces_.end()) {
            const FontFile file = MatchFont(font.Name, font.Bold, font.Italic);
            it = faces_.emplace(std::move(key), std::make_unique<Face>(library_, file, em)).first;
        }
        return *it->second;
    }

  private:
    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::tuple<std::string, bool, bool, int>, std::unique_ptr<Face>> faces_;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

}  // namespace

int EmPixels(int pointSize) {
    const double magnitude = std::abs(static_cast<double>(pointSize));
    return std::clamp(RoundEven(magnitude * 96.0 / 72.0), 1, kMaxEmPixels);
}

Metrics FontMetrics(const TFont& font) {
    FontCache& cache = Cache();
    const std::lock_guard lock(cache.Mutex());
    return cache.FaceFor(font).FaceMetrics();
}

int TextAdvance(const TFont& font, std::u32string_view text) {
    FontCache& cache = Cache();
    const std::lock_guard lock(cache.Mutex());
    Face& face = cache.FaceFor(font);
    long long width = 0;
    for (const char32_t c : text) {
        width += face.GlyphOf(c).Advance;
    }
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

void ForEachGlyph(const TFont& font, std::u32string_view text,
                  const std::function<void(const Glyph&, int penX)>& draw) {
    FontCache& cache = Cache();
    const std::lock_guard lock(cache.Mutex());
    Face& face = cache.FaceFor(font);
    long long penX = 0;
    for (const char32_t c : text) {
        const Glyph& g = face.GlyphOf(c);
        draw(g, static_cast<int>(std::min<long long>(penX, std::numeric_limits<int>::max())));
        penX += g.Advance;
    }
}

}  // namespace platform::fonts
