// What the window sweep (WindowSweepTest.cpp) reads of the windows this process shows, measured by the
// renderer's own widgets and font metrics. The sweep asks by creating ".layout.request" in the current folder;
// the report then appears as ".layout.report" beside it and the request is gone. A request that holds a line
// "reveal\t<use name>" first scrolls that control into view in a window whose client area scrolls, as the
// user would with its scroll bars ("reveal\t<sheet>#<tab number from 1>": that tab of the sheet). Lines of
// the report, tab-separated:
//
//   window  <title>  <frame x y w h>  <inside x y w h>  <screen x y w h>  <resizable 0|1>
//   control <use name>  <kind>  <x y w h>  <part left uncovered by what holds it: x y w h>
//   text    <use name>  <pixels the text needs>  <pixels it has>  <the text>
//   lines   <use name>  <pixels high the text needs>  <pixels it has>  <the text>
//   tab     <use name of the sheet>  <x y w h>  <the tab's text>
//   row     <use name of the list>  <x y w h of the row's first cell, as far as it shows>
//   cell    <use name of the list>  <row from 1>  <its column's heading>  <pixels it needs>
//           <pixels the column has>  <the text, its lines joined by a blank>
//   bar     <menu bar|toolbar>  <pixels all its items need>  <pixels it has>  <1: it folds some behind "»">
//
// Rectangles are on the screen; a control is one widget the renderer made for a control of the window's model
// (named by its use name), shown. Kinds: group (frames what lies inside it), sheet, button, check, radio,
// label, entry, spin, drop, list, text, image, area, other. A message box reports its text as the label
// "qt_msgbox_label" and each button under its shown text, and its title is empty when it has no caption; a file
// dialog reports the parts the toolkit names ("lookInCombo", "treeView", "fileNameLabel", ...) and the buttons of
// its button row under their shown texts. A list's rows and cells are those of the folder it shows.
#pragma once

namespace opener {

// Starts answering requests on the GUI thread; call once the application object exists.
void answerLayoutRequests();

} // namespace opener
