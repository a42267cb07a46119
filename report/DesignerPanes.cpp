#include "report/DesignerPanes.h"

#include <algorithm>

namespace report {

PaneWidths DesignerPanes::share(int windowWidth, int fieldsNeed, int propertiesNeed, int propertiesMinimum)
{
    if (fieldsNeed + propertiesNeed + kPageMinimum <= windowWidth)
        return {false, fieldsNeed, propertiesNeed};
    // Beside the page still, the property pane's long rows wrapped.
    if (fieldsNeed + propertiesMinimum + kPageMinimum <= windowWidth)
        return {false, fieldsNeed, windowWidth - kPageMinimum - fieldsNeed};
    // One column for both: as wide as the wider pane needs where the page keeps its minimum, never
    // narrower than the property pane can be laid out in.
    const int room = windowWidth - kPageMinimum;
    const int column = std::max(std::min(std::max(fieldsNeed, propertiesNeed), room), propertiesMinimum);
    return {true, column, column};
}

} // namespace report
