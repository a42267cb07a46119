#pragma once

namespace report {

// How the designer shares its width between the field list, the page and the property pane: both
// panes beside the page where all three fit at the widths they need (the property pane's long rows
// wrapped if need be), else the two as tabs of one column, so that the page keeps a usable width on
// a small screen or with large fonts.
struct PaneWidths
{
    bool tabbed = false;
    int fields = 0;
    int properties = 0;

    bool operator==(const PaneWidths&) const = default;
};

class DesignerPanes
{
public:
    // The page's least width in pixels beside the panes.
    static constexpr int kPageMinimum = 360;

    // Widths in pixels; fieldsNeed and propertiesNeed are what the panes need to show everything
    // without cutting, propertiesMinimum the least width the property pane can be laid out in.
    static PaneWidths share(int windowWidth, int fieldsNeed, int propertiesNeed, int propertiesMinimum);
};

} // namespace report
