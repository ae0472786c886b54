#pragma once

#include "ui/screens/panel_base.h"

namespace varelon {

/// A plain panel that shows a spinner while something is prepared; it only shows and hides itself.
class LoaderPanel final : public PanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Loader;
    }
};

/// A plain panel for a short notice; it only shows and hides itself.
class PromptPanel final : public PanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Prompt;
    }
};

} // namespace varelon
