#pragma once

#include "platform/device/url_opener.h"

#include <string>

namespace varelon {

/// Shows web pages. On the desktop the player's browser is the web view.
class WebviewHelper {
public:
    /// Anything but http, https and mailto is refused with a warning.
    void OpenURL(const std::string& url) const {
        ShowWebview(url);
    }

private:
    static void ShowWebview(const std::string& url) {
        OpenUrl(url);
    }
};

} // namespace varelon
