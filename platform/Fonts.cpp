/*
 * Resolves fonts to FreeType faces and renders glyphs from them. Each public call locks the mutex
 * of one process-wide cache, which maps family, bold, italic and scaled em size to a Face. A Face
 * is opened on its first request, through fontconfig matching with fallbacks, and it renders each
 * character once and keeps the glyph. Fonts that are missing degrade to a fallback face, or to
 * blank glyphs with made-up proportions, rather than failing.
 */
#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Rounding.h"

namespace platform::fonts {

namespace {

// Upper bound of EmPixels, so that huge point sizes or scales stay within this many pixels.
constexpr int kMaxEmPixels = 1000;

// 26.6 fixed point to whole pixels, rounding up.
int CeilPixels(FT_Pos v) {
    // Adding 63 before the shift rounds up: 640 (10.0) gives 10, and 641 gives 11.
    return static_cast<int>((v + 63) >> 6);
}

// A deleter that hands the pointer to a library release function, so that unique_ptr frees
// fontconfig and FreeType objects.
template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* p) const {
        Release(p);
    }
};
using PatternPtr = std::unique_ptr<FcPattern, Releaser<FcPatternDestroy>>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, Releaser<FcObjectSetDestroy>>;
using FontSetPtr = std::unique_ptr<FcFontSet, Releaser<FcFontSetDestroy>>;
using FacePtr = std::unique_ptr<FT_FaceRec, Releaser<FT_Done_Face>>;

struct FontFile {
    std::string Path;
    int Index = 0;
};

// A pattern without a file leaves Path empty, which Load treats as no font; a missing index stays
// 0.
FontFile FileOf(const FcPattern* pattern) {
    FontFile found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        found.Path = reinterpret_cast<const char*>(file);
    }
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) {
        found.Index = index;
    }
    return found;
}

// The file fontconfig picks for the family and style. "sans-serif" follows the family as a
// weaker choice, so an unknown family ends at the default sans-serif font, never at nothing.
FontFile MatchFont(const std::string& family, bool bold, bool italic) {
    const PatternPtr pattern(FcPatternCreate());
    if (pattern == nullptr) {
        return {};
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Configured substitutions and defaults are applied to the pattern before matching, as
    // fontconfig matching expects.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    return match != nullptr ? FileOf(match.get()) : FontFile{};
}

// Every font file fontconfig knows, in the order it lists them.
std::vector<FontFile> AllFontFiles() {
    std::vector<FontFile> files;
    // An empty pattern matches every font; the object set keeps only the file and index of each
    // result.
    const PatternPtr any(FcPatternCreate());
    const ObjectSetPtr objects(FcObjectSetCreate());
    if (any == nullptr || objects == nullptr || !FcObjectSetAdd(objects.get(), FC_FILE) ||
        !FcObjectSetAdd(objects.get(), FC_INDEX)) {
        return files;
    }
    const FontSetPtr set(FcFontList(nullptr, any.get(), objects.get()));
    if (set == nullptr) {
        return files;
    }
    for (int i = 0; i < set->nfont; ++i) {
        files.push_back(FileOf(set->fonts[i]));
    }
    return files;
}

// One face at one em size, with the glyphs it has rendered. Without a face (no font file
// loads at all) it still answers, with plain proportions and blank glyphs, so text never fails.
class Face {
  public:
    Face(FacePtr face, int em) : em_(em), face_(std::move(face)) {
        if (face_ != nullptr) {
            // When the size cannot be set on a face that has fixed sizes (a bitmap font), the face
            // falls back to its first strike.
            if (FT_Set_Pixel_Sizes(face_.get(), 0, static_cast<FT_UInt>(em)) != 0 &&
                face_->num_fixed_sizes > 0) {
                FT_Select_Size(face_.get(), 0);
            }
            metrics_.Ascent = CeilPixels(face_->size->metrics.ascender);
            metrics_.Descent = CeilPixels(-face_->size->metrics.descender);
            if (face_->family_name != nullptr) {
                family_ = face_->family_name;
            }
        } else {
            // Without a face, the ascent is four fifths of the em, rounded up: em 16 gives 13
            // above the baseline and 3 below.
            metrics_.Ascent = (em * 4 + 4) / 5;
            metrics_.Descent = em - metrics_.Ascent;
        }
    }

    const Metrics& FaceMetrics() const { return metrics_; }
    const std::string& Family() const { return family_; }

    // Renders a character on its first request and caches it. The returned reference stays valid
    // across later insertions, because unordered_map never moves its elements.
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
            FT_Load_Char(face_.get(), c,
                         FT_LOAD_DEFAULT | FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            // A character that cannot be loaded, and any character when there is no face, is blank
            // and advances half an em: em 15 gives 8.
            g.Advance = (em_ + 1) / 2;
            return g;
        }
        const FT_GlyphSlot slot = face_->glyph;
        // The 26.6 advance is rounded to the nearest pixel: 600 (9.375) gives 9.
        g.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        const FT_Bitmap& bitmap = slot->bitmap;
        const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
        const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        // Pixel modes other than gray and mono keep the advance but draw nothing.
        if ((!gray && !mono) || bitmap.buffer == nullptr) {
            return g;
        }
        g.Left = slot->bitmap_left;
        g.Top = slot->bitmap_top;
        g.Width = static_cast<int>(bitmap.width);
        g.Height = static_cast<int>(bitmap.rows);
        g.Coverage.resize(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height));
        // Gray values are scaled from 0..num_grays-1 to 0..255, and a mono bit of 1 becomes 255.
        const int levels = gray ? std::max(bitmap.num_grays - 1, 1) : 1;
        for (int y = 0; y < g.Height; ++y) {
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < g.Width; ++x) {
                // Mono rows pack eight pixels into each byte, leftmost in the high bit, so x = 10
                // reads bit 5 of byte 1.
                const int value = gray ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
                g.Coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
                           static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(value * 255 / levels);
            }
        }
        return g;
    }

    int em_;
    FacePtr face_;
    Metrics metrics_;
    std::string family_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontCache {
  public:
    FontCache() {
        // Without a library every Load fails, so every face ends up without a FreeType face and
        // draws blank glyphs.
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
    }
    ~FontCache() {
        // Faces go first, because FT_Done_FreeType also destroys the library's faces, and freeing
        // them afterwards would free them twice.
        faces_.clear();
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    std::mutex& Mutex() { return mutex_; }

    // The caller holds Mutex().
    Face& FaceFor(const TFont& font, double scale) {
        // The key holds the scaled em, so one font at two scales gets two faces: 12 points gives
        // 16 at scale 1 and 32 at scale 2.
        const int em = EmPixels(font.Size, scale);
        auto key = std::make_tuple(font.Name, font.Bold, font.Italic, em);
        auto it = faces_.find(key);
        if (it == faces_.end()) {
            FacePtr face = OpenFace(font.Name, font.Bold, font.Italic);
            // A face that fails to open is cached too, as a Face without a FreeType face, so the
            // lookup and the report happen only once per key.
            it = faces_.emplace(std::move(key), std::make_unique<Face>(std::move(face), em)).first;
        }
        return *it->second;
    }

  private:
    FacePtr Load(const FontFile& file) const {
        FT_Face face = nullptr;
        if (library_ == nullptr || file.Path.empty() ||
            FT_New_Face(library_, file.Path.c_str(), file.Index, &face) != 0) {
            return nullptr;
        }
        return FacePtr(face);
    }

    // Fontconfig's match for the family. A match whose file does not load (removed, unreadable
    // or broken since fontconfig listed it) would draw blank glyphs, so the family is reported
    // once and its text drawn with the sans-serif match, or else with the first font that loads.
    FacePtr OpenFace(const std::string& family, bool bold, bool italic) {
        const FontFile match = MatchFont(family, bold, italic);
        if (FacePtr face = Load(match)) {
            return face;
        }
        FacePtr fallback = Load(MatchFont("sans-serif", bold, italic));
        if (fallback == nullptr) {
            for (const FontFile& file : AllFontFiles()) {
                if ((fallback = Load(file)) != nullptr) {
                    break;
                }
            }
        }
        // The report is keyed on the family alone, so other styles or sizes of the same family do
        // not repeat it.
        if (reported_.insert(family).second) {
            std::cerr << "Font \"" << family << "\" did not load"
                      << (match.Path.empty() ? std::string() : " from " + match.Path)
                      << (fallback != nullptr ? "; its text is drawn with a fallback font.\n"
                                              : "; no font loads, so its text stays blank.\n");
        }
        return fallback;
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::tuple<std::string, bool, bool, int>, std::unique_ptr<Face>> faces_;
    std::set<std::string> reported_;
};

FontCache& Cache() {
    // Built on the first call, under the language's thread-safe static initialisation, and kept
    // until the process ends.
    static FontCache cache;
    return cache;
}

}  // namespace

// Converts points to pixels at 96 per inch, using the absolute size: 10 points gives 13.33, so 13
// at scale 1 and 27 at scale 2; a size of 0 clamps to 1.
int EmPixels(int pointSize, double scale) {
    const double magnitude = std::abs(static_cast<double>(pointSize));
    return std::clamp(RoundEven(magnitude * 96.0 / 72.0 * scale), 1, kMaxEmPixels);
}

Metrics FontMetrics(const TFont& font, double scale) {
    FontCache& cache = Cache();
    // The metrics are copied out while the lock is held, so no reference into the cache escapes.
    const std::lock_guard lock(cache.Mutex());
    return cache.FaceFor(font, scale).FaceMetrics();
}

std::string FamilyName(const TFont& font) {
    FontCache& cache = Cache();
    const std::lock_guard lock(cache.Mutex());
    return cache.FaceFor(font, 1.0).Family();
}

int TextAdvance(const TFont& font, std::u32string_view text, double scale) {
    FontCache& cache = Cache();
    const std::lock_guard lock(cache.Mutex());
    Face& face = cache.FaceFor(font, scale);
    // The total is summed in long long and capped at INT_MAX, so a long text cannot overflow int.
    long long width = 0;
    for (const char32_t c : text) {
        width += face.GlyphOf(c).Advance;
    }
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

void ForEachGlyph(const TFont& font, std::u32string_view text,
                  const std::function<void(const Glyph&, int penX)>& draw, double scale) {
    FontCache& cache = Cache();
    // The lock is held while draw runs, so draw must not call back into these functions, because
    // that would lock the non-recursive mutex a second time.
    const std::lock_guard lock(cache.Mutex());
    Face& face = cache.FaceFor(font, scale);
    long long penX = 0;
    for (const char32_t c : text) {
        const Glyph& g = face.GlyphOf(c);
        draw(g, static_cast<int>(std::min<long long>(penX, std::numeric_limits<int>::max())));
        penX += g.Advance;
    }
}

}  // namespace platform::fonts
