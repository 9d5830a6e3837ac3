#include "calc/analysis/kernel_messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace calc::analysis {

std::string e_field(double value, int width, int digits) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-Infinity" : "Infinity";
  } else {
    std::string mantissa(static_cast<std::size_t>(digits), '0');
    int exponent = 0;
    if (value != 0.0) {
      // d.ddd...e+xx with `digits` significant digits, correctly rounded.
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::abs(value));
      const std::string s(buffer);
      const std::size_t e = s.find('e');
      std::string d = s.substr(0, 1) + (digits > 1 ? s.substr(2, e - 2) : std::string());
      mantissa = d;
      exponent = std::atoi(s.c_str() + e + 1) + 1;
    }
    const char sign = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    char exp_text[16];
    if (magnitude <= 99) {
      std::snprintf(exp_text, sizeof exp_text, "E%c%02d", sign, magnitude);
    } else {
      std::snprintf(exp_text, sizeof exp_text, "%c%03d", sign, magnitude);
    }
    text = std::string(value < 0 ? "-" : "") + "0." + mantissa + exp_text;
    // A tight field drops the optional leading zero.
    if (static_cast<int>(text.size()) > width) {
      const std::size_t zero = text.find("0.");
      if (zero != std::string::npos) text.erase(zero, 1);
    }
  }
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string equation_message_line(std::int32_t number, std::int32_t equation, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "#NO%5d%5d", static_cast<int>(number), static_cast<int>(equation));
  return std::string(buffer) + e_field(value, 16, 8);
}

void report_equation_message(std::int32_t number, std::int32_t equation, double value) {
  const std::string line = equation_message_line(std::abs(number), equation, value);
  std::fprintf(stderr, "%s\n", line.c_str());
  if (number > 0) std::abort();
}

}  // namespace calc::analysis
