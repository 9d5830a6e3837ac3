#pragma once
// Pictures of the window as the tests take them: RGB rows from the top, held as PNG in the
// golden files. Text is anti-aliased and edges may land a pixel over on another machine, so a
// picture matches its golden picture when at most 0.5 % of its pixels find no colour within 16
// levels at the same place or one pixel beside it in the other picture.

#include <string>
#include <vector>

namespace sdltest {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

std::string encode_png(const Image& image);
bool decode_png(const std::string& bytes, Image* image);

// The golden comparison of two PNG pictures within the tolerance above.
void expect_within_tolerance(const std::string& written, const std::string& golden);

}  // namespace sdltest
