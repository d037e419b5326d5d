#include "store/preset_values.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <type_traits>

#include "core/shortest_decimal.hpp"

namespace vexlo::store {
namespace {

using image::kProcessingSettingsFields;
using image::ProcessingSettings;

// Visits the 26 members in declaration order with their index. The
// structured binding only compiles while the record has exactly 26 members,
// and the keys come from the record's own field table by the same index.
template <class Settings, class Visit>
void for_each_setting(Settings& s, Visit&& visit) {
  auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
         m20, m21, m22, m23, m24, m25] = s;
  auto members = std::forward_as_tuple(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13,
                                       m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25);
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(kProcessingSettingsFields[I].key, std::get<I>(members)), ...);
  }
  (std::make_index_sequence<kProcessingSettingsFields.size()>{});
}

template <class Float>
std::string encode_decimal(Float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  const ShortestDecimal decimal = shortest_decimal(value);
  const std::string& digits = decimal.digits;
  const int length = static_cast<int>(digits.size());
  const int point = decimal.point;
  std::string out = decimal.negative ? "-" : "";
  if (point >= length) {
    out += digits;
    out.append(static_cast<size_t>(point - length), '0');
  } else if (point > 0) {
    out += digits.substr(0, static_cast<size_t>(point));
    out.push_back('.');
    out += digits.substr(static_cast<size_t>(point));
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  }
  return out;
}

bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the decimal floating-point text form; Float is float or double.
template <class Float>
std::optional<Float> decode_decimal(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity")) {
    return negative ? -std::numeric_limits<Float>::infinity()
                    : std::numeric_limits<Float>::infinity();
  }
  if (equals_ignoring_case(body, "nan")) return std::numeric_limits<Float>::quiet_NaN();

  // digits [. digits] with at least one digit, then [eE [sign] digits].
  size_t i = 0;
  size_t mantissa_digits = 0;
  long long first_nonzero_exponent = 0;  // decimal exponent of the leading nonzero digit
  bool seen_nonzero = false;
  long long integer_digits = 0;
  while (i < body.size() && is_digit(body[i])) {
    if (!seen_nonzero && body[i] != '0') {
      seen_nonzero = true;
      first_nonzero_exponent = -1;  // fixed below
    }
    if (seen_nonzero) ++integer_digits;
    ++mantissa_digits;
    ++i;
  }
  if (seen_nonzero) first_nonzero_exponent = integer_digits - 1;
  if (i < body.size() && body[i] == '.') {
    ++i;
    long long position = 0;
    while (i < body.size() && is_digit(body[i])) {
      ++position;
      if (!seen_nonzero && body[i] != '0') {
        seen_nonzero = true;
        first_nonzero_exponent = -position;
      }
      ++mantissa_digits;
      ++i;
    }
  }
  if (mantissa_digits == 0) return std::nullopt;
  long long exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
      exponent_negative = body[i] == '-';
      ++i;
    }
    if (i >= body.size() || !is_digit(body[i])) return std::nullopt;
    while (i < body.size() && is_digit(body[i])) {
      if (exponent < 1000000000) exponent = exponent * 10 + (body[i] - '0');
      ++i;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != body.size()) return std::nullopt;
  if (!seen_nonzero) return negative ? -Float(0) : Float(0);

  // from_chars takes a leading minus but no plus.
  const char* begin = body.data();
  const char* end = body.data() + body.size();
  Float value = 0;
  auto result = std::from_chars(begin, end, value);
  if (result.ec == std::errc() && result.ptr == end) return negative ? -value : value;
  if (result.ec == std::errc::result_out_of_range) {
    if constexpr (std::is_same_v<Float, float>) {
      // Close to the edges of the single-precision range the double reading,
      // narrowed, still gives the nearest value (or an infinity, or zero).
      double wide = 0;
      auto wide_result = std::from_chars(begin, end, wide);
      if (wide_result.ec == std::errc() && wide_result.ptr == end) {
        const float narrowed = static_cast<float>(wide);
        return negative ? -narrowed : narrowed;
      }
    }
    // Beyond the range: a large magnitude is infinite, a tiny one is zero.
    const bool large = first_nonzero_exponent + exponent >= 0;
    const Float magnitude = large ? std::numeric_limits<Float>::infinity() : Float(0);
    return negative ? -magnitude : magnitude;
  }
  return std::nullopt;
}

template <class Member>
std::string encode_member(const Member& value) {
  if constexpr (std::is_same_v<Member, bool>) {
    return encode_bool(value);
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<Member, double>) {
    return encode_double(value);
  } else if constexpr (std::is_same_v<Member, float>) {
    return encode_float(value);
  } else {
    static_assert(std::is_unsigned_v<Member>);
    return encode_unsigned(value);
  }
}

template <class Member>
std::optional<Member> decode_member(const std::string& text) {
  if constexpr (std::is_same_v<Member, bool>) {
    return decode_bool(text);
  } else if constexpr (std::is_same_v<Member, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<Member, double>) {
    return decode_double(text);
  } else if constexpr (std::is_same_v<Member, float>) {
    return decode_float(text);
  } else {
    static_assert(std::is_unsigned_v<Member>);
    const auto value = decode_unsigned(text, std::numeric_limits<Member>::max());
    if (!value) return std::nullopt;
    return static_cast<Member>(*value);
  }
}

ProcessingSettings make_default_settings() {
  ProcessingSettings s;
  s.resize_enabled = true;
  s.resize_preset = "custom";
  s.resize_width = 1920;
  s.resize_height = 1080;
  s.resize_mode = "fit";
  s.resize_filter = "Lanczos";
  s.dpi = 72.0;
  s.watermark_enabled = false;
  s.watermark_type = "text";
  s.watermark_text = "COPYRIGHT";
  s.watermark_font_family = "Arial";
  s.watermark_font_size = 24.0f;
  s.watermark_color = "#FFFFFF";
  s.watermark_position = "bottom-right";
  s.watermark_opacity = 70.0f;  // a percentage, as in every stored preset
  s.watermark_rotation = 0.0f;
  s.watermark_image_path = "";
  s.output_format = "jpg";
  s.output_quality = 85;
  s.output_folder = "./output";
  s.remove_exif = false;
  s.rename_enabled = false;
  s.rename_pattern = "{original_name}";
  s.overwrite_existing = false;
  s.open_output_folder_after_process = true;
  s.clear_list_after_process = false;
  return s;
}

}  // namespace

const ProcessingSettings& default_preset_settings() {
  static const ProcessingSettings settings = make_default_settings();
  return settings;
}

std::string encode_bool(bool value) {
  return value ? "true" : "false";
}

std::string encode_unsigned(std::uint64_t value) {
  return std::to_string(value);
}

std::string encode_double(double value) {
  return encode_decimal(value);
}

std::string encode_float(float value) {
  return encode_decimal(value);
}

std::optional<bool> decode_bool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<std::uint64_t> decode_unsigned(std::string_view text, std::uint64_t max) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<double> decode_double(std::string_view text) {
  return decode_decimal<double>(text);
}

std::optional<float> decode_float(std::string_view text) {
  return decode_decimal<float>(text);
}

std::vector<std::pair<std::string, std::string>> encode_settings(
    const ProcessingSettings& settings) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(kProcessingSettingsFields.size());
  for_each_setting(settings, [&](std::string_view key, const auto& member) {
    out.emplace_back(std::string(key), encode_member(member));
  });
  return out;
}

ProcessingSettings decode_settings(const std::map<std::string, std::string>& values) {
  ProcessingSettings settings = default_preset_settings();
  for_each_setting(settings, [&](std::string_view key, auto& member) {
    const auto it = values.find(std::string(key));
    if (it == values.end()) return;
    using Member = std::remove_reference_t<decltype(member)>;
    if (auto value = decode_member<Member>(it->second)) member = std::move(*value);
  });
  return settings;
}

}  // namespace vexlo::store
