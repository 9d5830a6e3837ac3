// Stand-in of the extract writers until they are built: they write nothing.
#include "calc/extracts/entry.h"

namespace calc::extracts {

void syspvw(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t) {}

void bemdat(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
            std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace calc::extracts
