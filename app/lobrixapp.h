// The application object: start-up (the settings profile, recent files, the
// single-document template, the command line, dropped files, the main window) and the
// commands that reach the application from either window.
#pragma once

#include "platform/qtapp.h"

#include <string>
#include <vector>

class CLobrixApp : public platform::Application {
  public:
    // profilePath empty: platform::DefaultProfileLocation(). Tests pass one of their own.
    explicit CLobrixApp(std::string profilePath = {});
    ~CLobrixApp() override;

    bool InitInstance() override;

    void OnAppAbout();      // ID_APP_ABOUT: version information, IDD_ABOUTBOX
    void OnHelpOperation(); // ID_HELP_OPERATION: operating instructions, IDD_HELP

    // Takes --lang ja|en out of the arguments and installs the language: the command
    // line, else the profile's [General] Language, else the system's. A bad value is
    // reported and left to the system. Returns the arguments that remain.
    std::vector<std::string> SetUpLanguage(const std::vector<std::string>& args);

  private:
    std::string profilePath_;
};
