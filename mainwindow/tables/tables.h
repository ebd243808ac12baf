#pragma once
// The main window's control tables: one per section or sub-page, each row carrying the
// control's place among the window's 264 controls, from which the construction steps create
// them in order.
#include "mainwindow/rows.h"

namespace mainwindow::tables {

rows::Table windowLevel();  // the section stack, the updater and the section toolbar
rows::Table maintenance();
rows::Table cleaning();
rows::Table restore();
rows::Table tweaksFrame();  // the sub-page selector, the sub-page panel, "Default" and "Apply"
rows::Table finder();
rows::Table dock();
rows::Table safariMail();
rows::Table quickTime();
rows::Table spotlight();
rows::Table login();
rows::Table system();
rows::Table misc();

// Every row of every table, ordered by place; built once.
const std::vector<rows::Row>& inCreationOrder();
// True for the controls of the Tweaks sub-pages (their container is the sub-page panel).
bool isTweakControl(const QString& name);

}  // namespace mainwindow::tables
