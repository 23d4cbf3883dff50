#pragma once
// The pages of the main window's page control, by name. Whatever brings a page to the front,
// asks which page is in front or builds a page on its tab names the page here; only TabIndex
// turns the name into the number of its tab.
#include <array>
#include <optional>
#include <string>

namespace caldon {

// The pages in the order of their tabs. The frame's table of pages (MainPages,
// ui/main/main_pages.cpp) puts each page's row at its tab, so a new page is a name here and in
// kPageTabs, in the place of its tab, and a row there.
enum class PageTab { Project, Product, Process, Calculation, Report, Graphs };

// Every page, in the order of the tabs.
inline constexpr std::array kPageTabs = {PageTab::Project,     PageTab::Product, PageTab::Process,
                                         PageTab::Calculation, PageTab::Report,  PageTab::Graphs};
inline constexpr int kPageTabCount = static_cast<int>(kPageTabs.size());

// The number of the page's tab on the page control, 0 for the first.
constexpr int TabIndex(PageTab page) { return static_cast<int>(page); }

// The page whose tab has number `index`; nothing for a number that is no tab's (such as -1,
// the page control's answer while it has no page in front).
std::optional<PageTab> TabAt(int index);

// The design name of the page's area on the page control, the container the page builds its
// controls on: "Tabframe_" and the number of its tab.
std::string TabFrameName(PageTab page);

} // namespace caldon
