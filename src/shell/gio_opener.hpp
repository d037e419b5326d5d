#pragma once
// Opens paths and URLs with the desktop's default handler through GIO,
// never through a shell: the text is handed over as one URI.
#include "commands/services.hpp"

namespace vexlo {

class GioOpener final : public Opener {
 public:
  void open_path(const std::string& path) override;
  void open_url(const std::string& url) override;
};

}  // namespace vexlo
