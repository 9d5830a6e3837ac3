#pragma once
// The values of the saved model's body that no sheet edits: the editor keeps them and writes them
// back unchanged (the print list shows a few of them).

#include <array>
#include <cstdint>

namespace editor::model {

struct PassThrough {
    std::array<std::int32_t, 4> a_ints = {};
    std::array<double, 2> a_reals = {};
    std::array<std::int32_t, 8> ints_b = {};
    std::array<std::int32_t, 4> ints_c = {};
    double reserve_real_2 = 5.0;  // tolerance of the effective stiffnesses [%], printed
    double reserve_real_4 = 1000.0;
    double reserve_real_5 = 1.1;
    std::int32_t reserve_int = 1;
    double reserve_real_6 = 2.0;
    std::array<std::int32_t, 7> flags = {};  // the first always reads as 0
    struct Pair {
        std::int32_t i = 0;
        double r = 0;
    };
    std::array<Pair, 98> table = {};
};

}  // namespace editor::model
