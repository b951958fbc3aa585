// The application object: start-up (the settings profile, recent files, the
// single-document template, the command line, dropped files, the main window) and the
// commands that reach the application from either window.
#pragma once

#include "platform/qtapp.h"

#include <string>

class CLobrixApp : public platform::Application {
public:
    // profilePath empty: platform::DefaultProfileLocation(). Tests pass one of their own.
    explicit CLobrixApp(std::string profilePath = {});
    ~CLobrixApp() override;

    bool InitInstance() override;

    void OnAppAbout();      // 57664: version information, dialog 100
    void OnHelpOperation(); // 32772: operating instructions, dialog 131

private:
    std::string profilePath_;
};
