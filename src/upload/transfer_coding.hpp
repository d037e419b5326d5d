#pragma once
// Which request transfer codings the server accepts: none, or one `chunked`
// alone. Anything else (an unknown coding, a coding after `chunked`, or
// `chunked` twice) leaves the body's end uncertain, and a server that
// guessed it could read the rest of the body as a further request; such a
// request is answered 400 and the connection closed.
#include <string_view>
#include <vector>

namespace vexlo::upload {

// `values`: the request's Transfer-Encoding field values, in order.
bool is_accepted_transfer_coding(const std::vector<std::string_view>& values);

}  // namespace vexlo::upload
