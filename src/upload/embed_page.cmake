# Writes the upload page into a C++ source as one raw string literal.
# Usage: cmake -DINPUT=page.html -DOUTPUT=page.cpp -P embed_page.cmake
file(READ "${INPUT}" page)
string(FIND "${page}" ")VEXLO_PAGE\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "the page contains the literal's closing delimiter")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from upload_page.html; do not edit.\n"
  "#include \"upload/upload_page.hpp\"\n\n"
  "namespace vexlo::upload {\n\n"
  "std::string_view upload_page() {\n"
  "  static constexpr std::string_view kPage = R\"VEXLO_PAGE(${page})VEXLO_PAGE\";\n"
  "  return kPage;\n"
  "}\n\n"
  "}  // namespace vexlo::upload\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
