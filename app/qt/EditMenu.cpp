#include "app/qt/EditMenu.h"

namespace tombreli {

std::span<const EditMenuEntry> editMenuEntries()
{
    // A path field's own menu, as the platform lays it out.
    static constexpr EditMenuEntry Entries[] = {
        {EditCommand::Undo},  {EditCommand::Redo},   {EditCommand::Cut, true},       {EditCommand::Copy},
        {EditCommand::Paste}, {EditCommand::Delete}, {EditCommand::SelectAll, true},
    };
    return Entries;
}

} // namespace tombreli
