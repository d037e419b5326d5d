/*
 * Builds the shared WebKit context: website data and cache go under the given folders, and `serve`
 * answers the app's scheme from the asset table. Each request is checked against the app origin,
 * looked up by path, and answered with the asset's bytes and content type, or with a not-found
 * error carrying the lookup's message.
 */
#include "shell/app_web_context.hpp"

#include <string>

#include "config/app_context.hpp"

namespace vexlo::shell {

bool is_app_uri(const char* uri) {
  if (uri == nullptr) return false;
  // The trailing slash stops an address whose host merely begins with the origin's text from
  // counting as the app's.
  const std::string prefix = std::string(config::kAppOrigin) + "/";
  return std::string_view(uri).starts_with(prefix);
}

AppWebContext::AppWebContext(const config::AssetTable& assets,
                             const std::filesystem::path& data_dir,
                             const std::filesystem::path& cache_dir)
    : assets_(assets) {
  GObjectPtr<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));

  const std::string scheme(config::kAppScheme);
  // `this` goes to `serve` as its user data, which is how the static handler reaches the asset
  // table.
  webkit_web_context_register_uri_scheme(context_.get(), scheme.c_str(), &AppWebContext::serve,
                                         this, nullptr);
  // Secure, so the pages are a secure context; CORS-enabled, so module
  // scripts with the crossorigin attribute load.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void AppWebContext::serve(WebKitURISchemeRequest* request, gpointer self) {
  const auto& assets = static_cast<AppWebContext*>(self)->assets_;
  if (!is_app_uri(webkit_uri_scheme_request_get_uri(request))) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Unknown origin");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  std::optional<config::ServedAsset> asset;
  // Used when the lookup returns nothing; a throwing lookup replaces it with the exception's
  // message.
  std::string failure = "Asset not found";
  try {
    asset = assets.serve(webkit_uri_scheme_request_get_path(request));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!asset) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, failure.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The bytes move to the heap so the GBytes can hand them out without a copy; the free function
  // deletes the string once the last reference to the GBytes goes.
  auto* bytes = new std::string(std::move(asset->bytes));
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer data) { delete static_cast<std::string*>(data); },
      bytes);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  const auto size = static_cast<gint64>(g_bytes_get_size(body));
  // The stream holds its own reference to the bytes, so dropping this one keeps them alive for as
  // long as the stream needs them.
  g_bytes_unref(body);
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), asset->content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace vexlo::shell
