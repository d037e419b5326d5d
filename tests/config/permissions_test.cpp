/*
 * Checks the command permission table that app_permissions builds. For each case it asks
 * refusal(command, caller): std::nullopt means the command is allowed, and a string is the refusal
 * text. The last test walks grants() to check the table itself: every entry is a plugin command,
 * granted once, to the "main" window only and to app-origin pages only.
 */
#include "config/permissions.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vexlo::config {
namespace {

// Both callers count as pages of the app origin, since the second field is true, and they differ
// only in window label; a caller with that field false is refused even under the granted label.
const Caller kMain{"main", true};
const Caller kSplash{"splash", true};

TEST(Permissions, ServiceCommandsTheWebAppUsesAreGrantedToMain) {
  const Permissions permissions = app_permissions();
  for (const char* command :
       {"plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit", "plugin:event|emit_to",
        "plugin:window|internal_toggle_maximize", "plugin:window|start_dragging",
        "plugin:window|start_resize_dragging", "plugin:window|is_maximized",
        "plugin:opener|open_url", "plugin:path|join"}) {
    // The command is streamed into the failure message, so a failing case names itself.
    EXPECT_EQ(permissions.refusal(command, kMain), std::nullopt) << command;
  }
}

TEST(Permissions, RefusalsCarryTheExactText) {
  const Permissions permissions = app_permissions();
  struct Case {
    const char* command;
    Caller caller;
  };
  const Case cases[] = {
      // The splash window is granted nothing.
      {"plugin:event|emit", kSplash},
      {"plugin:event|listen", kSplash},
      {"plugin:window|internal_toggle_maximize", kSplash},
      // Not in the grant.
      {"plugin:dialog|open", kMain},
      {"plugin:window|set_size", kMain},
      {"plugin:window|close", kMain},
      {"plugin:fs|read_file", kMain},
      {"plugin:event|emit ", kMain},
      {"plugin:", kMain},
      // Only pages of the app origin.
      {"plugin:event|emit", Caller{"main", false}},
      // Labels match exactly.
      {"plugin:event|emit", Caller{"Main", true}},
  };
  for (const auto& c : cases) {
    // Every refusal gives this same text, built from the command exactly as it was passed. That
    // holds whatever the cause: a window with no grant, a command absent from the table, a
    // trailing space, a page outside the app origin, or a label differing in case.
    EXPECT_EQ(permissions.refusal(c.command, c.caller),
              "Command " + std::string(c.command) + " not allowed by ACL")
        << c.command << " from " << c.caller.window_label;
  }
}

TEST(Permissions, ProgramCommandsAreNotChecked) {
  const Permissions permissions = app_permissions();
  for (const Caller& caller : {kMain, kSplash, Caller{"other", false}}) {
    // Only names starting with the lowercase "plugin:" prefix are checked. Program commands,
    // unknown names and a capitalised prefix pass for every caller, even one outside the app
    // origin.
    for (const char* command :
         {"close_window", "get_file_items_paginated", "no_such_command", "Plugin:event|emit"}) {
      EXPECT_EQ(permissions.refusal(command, caller), std::nullopt) << command;
    }
  }
}

TEST(Permissions, TheGrantIsTheResolvedTableForMainAndLocalPagesOnly) {
  const Permissions permissions = app_permissions();
  std::set<std::string> names;
  for (const auto& grant : permissions.grants()) {
    EXPECT_TRUE(grant.command.starts_with("plugin:")) << grant.command;
    EXPECT_EQ(grant.window_patterns, std::vector<std::string>{"main"}) << grant.command;
    EXPECT_TRUE(grant.local_only) << grant.command;
    // insert reports false in second for a name already seen, so any command listed twice fails
    // here.
    EXPECT_TRUE(names.insert(grant.command).second) << "twice: " << grant.command;
  }
  // The 90 commands of the core and opener default sets, plus the title
  // bar's drag request and the edge bands' resize request.
  EXPECT_EQ(names.size(), 92u);
}

}  // namespace
}  // namespace vexlo::config
