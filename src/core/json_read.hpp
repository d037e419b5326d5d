#pragma once
// Strict reading of JSON values into typed fields. Every refusal throws
// `ReadError` with a cause text in one of five forms:
//   invalid type: {given}, expected {expected}
//   invalid value: {given}, expected {expected}
//   invalid length {n}, expected {expected}
//   missing field `{key}`
//   duplicate field `{key}`
// The command layer wraps the cause into its argument-error text.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json.hpp"

namespace vexlo {

class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names a refused value by its JSON kind: null, boolean `true`, integer `3`,
// floating point `1.5`, string "a\"b", sequence, map.
std::string describe_given(const Json& value);

[[noreturn]] void throw_invalid_type(const Json& value, std::string_view expected);

bool read_bool(const Json& value);
std::string read_string(const Json& value);
std::uint8_t read_u8(const Json& value);
std::uint16_t read_u16(const Json& value);
std::uint32_t read_u32(const Json& value);
std::uint64_t read_u64(const Json& value);
std::int32_t read_i32(const Json& value);
std::int64_t read_i64(const Json& value);
double read_f64(const Json& value);
float read_f32(const Json& value);
std::vector<std::string> read_string_list(const Json& value);

// Reads a value by its type; records provide their own `read_json` overload
// through `RecordReader` (core/record_reader.hpp).
template <class T>
T read_json(const Json& value);

template <>
inline bool read_json<bool>(const Json& v) {
  return read_bool(v);
}
template <>
inline std::string read_json<std::string>(const Json& v) {
  return read_string(v);
}
template <>
inline std::uint8_t read_json<std::uint8_t>(const Json& v) {
  return read_u8(v);
}
template <>
inline std::uint16_t read_json<std::uint16_t>(const Json& v) {
  return read_u16(v);
}
template <>
inline std::uint32_t read_json<std::uint32_t>(const Json& v) {
  return read_u32(v);
}
template <>
inline std::uint64_t read_json<std::uint64_t>(const Json& v) {
  return read_u64(v);
}
template <>
inline std::int32_t read_json<std::int32_t>(const Json& v) {
  return read_i32(v);
}
template <>
inline std::int64_t read_json<std::int64_t>(const Json& v) {
  return read_i64(v);
}
template <>
inline double read_json<double>(const Json& v) {
  return read_f64(v);
}
template <>
inline float read_json<float>(const Json& v) {
  return read_f32(v);
}
template <>
inline std::vector<std::string> read_json<std::vector<std::string>>(const Json& v) {
  return read_string_list(v);
}

}  // namespace vexlo
