// Stand-in of the model conversion until it is built: it starts the run status protocol as
// the conversion does and reports success.
#include "calc/run/convert_model.h"

#include <string>

#include "calc/run/run_start.h"

namespace calc::run {

void convert_model(std::int32_t, std::int32_t, std::int32_t& conversion_count, std::int32_t& success) {
    std::int32_t page = 0;
    std::string text1, text2;
    calc_start(page, text1, text2);
    if (conversion_count == 0) conversion_count = 1;
    success = 1;
}

}  // namespace calc::run
