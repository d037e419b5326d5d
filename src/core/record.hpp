#pragma once
// One table of fields per record drives both its strict reading and its
// writing, so the two can never disagree on keys or order.
//
// Reading an object visits its keys in ascending byte order (the parsed
// object's own order); the first bad value ends the reading, then the first
// missing required field in declaration order is reported. Unknown keys are
// ignored. The array form takes every field in declaration order.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/json.hpp"
#include "core/json_read.hpp"
#include "core/json_text.hpp"

namespace vexlo {

template <class T>
struct RecordField {
  std::string_view key;
  bool optional;
  void (*read)(T& record, const Json& value);
  OrderedJson (*write)(const T& record);
};

namespace record_detail {

template <class M>
struct is_optional : std::false_type {};
template <class M>
struct is_optional<std::optional<M>> : std::true_type {};

template <class M>
OrderedJson write_value(const M& value) {
  if constexpr (is_optional<M>::value) {
    return value ? write_value(*value) : OrderedJson(nullptr);
  } else if constexpr (std::is_same_v<M, float>) {
    return json_from_float(value);
  } else if constexpr (std::is_same_v<M, double>) {
    return json_from_double(value);
  } else if constexpr (requires { to_json_record(value); }) {
    return to_json_record(value);
  } else {
    return OrderedJson(value);
  }
}

template <class M>
M read_value(const Json& value) {
  if constexpr (is_optional<M>::value) {
    if (value.is_null()) return std::nullopt;
    return read_value<typename M::value_type>(value);
  } else {
    return read_json<M>(value);
  }
}

template <class>
struct member_traits;
template <class C, class M>
struct member_traits<M C::*> {
  using record = C;
  using member = M;
};

}  // namespace record_detail

// field<&Record::member>("key"): a field whose reading and writing follow
// the member's type; std::optional members are optional fields.
template <auto Member>
constexpr auto field(std::string_view key) {
  using Traits = record_detail::member_traits<decltype(Member)>;
  using C = typename Traits::record;
  using M = typename Traits::member;
  return RecordField<C>{
      key,
      record_detail::is_optional<M>::value,
      [](C& record, const Json& value) { record.*Member = record_detail::read_value<M>(value); },
      [](const C& record) { return record_detail::write_value(record.*Member); },
  };
}

template <class T, size_t N>
T read_record(const Json& value, std::string_view name,
              const std::array<RecordField<T>, N>& fields) {
  T record{};
  if (value.is_object()) {
    std::array<bool, N> seen{};
    for (const auto& [key, item] : value.items()) {
      for (size_t i = 0; i < N; ++i) {
        if (fields[i].key != key) continue;
        if (seen[i]) throw ReadError("duplicate field `" + key + "`");
        fields[i].read(record, item);
        seen[i] = true;
        break;
      }
    }
    for (size_t i = 0; i < N; ++i) {
      if (!seen[i] && !fields[i].optional) {
        throw ReadError("missing field `" + std::string(fields[i].key) + "`");
      }
    }
    return record;
  }
  if (value.is_array()) {
    const std::string expected =
        "struct " + std::string(name) + " with " + std::to_string(N) + " elements";
    for (size_t i = 0; i < N; ++i) {
      if (i >= value.size()) {
        throw ReadError("invalid length " + std::to_string(i) + ", expected " + expected);
      }
      fields[i].read(record, value[i]);
    }
    if (value.size() > N) {
      throw ReadError("invalid length " + std::to_string(value.size()) +
                      ", expected fewer elements in array");
    }
    return record;
  }
  throw_invalid_type(value, "struct " + std::string(name));
}

template <class T, size_t N>
OrderedJson write_record(const T& record, const std::array<RecordField<T>, N>& fields) {
  OrderedJson out = OrderedJson::object();
  for (const auto& f : fields) out[std::string(f.key)] = f.write(record);
  return out;
}

// Reads an array whose elements are records of one kind.
template <class T, class ReadOne>
std::vector<T> read_record_list(const Json& value, ReadOne read_one) {
  if (!value.is_array()) throw_invalid_type(value, "a sequence");
  std::vector<T> out;
  out.reserve(value.size());
  for (const auto& item : value) out.push_back(read_one(item));
  return out;
}

}  // namespace vexlo
