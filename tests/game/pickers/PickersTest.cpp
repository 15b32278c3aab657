/*
 * Puts both dressing panels into a running scene, wires them to a recording hub and reads back
 * what the strip shows. A test first starts the game state, then calls showStrip or showTabs,
 * which fill the scene, strip and panel pointers; these are null before that, and the row helpers
 * use them unchecked. What the panels ask of their delegate lands in the hub's vectors in call
 * order. The hub is a member of the fixture, so its records pile up through restarts and repeated
 * taps until the test clears them.
 */
#include "PickersTest.h"

#include <fstream>

#include "Data/DicManager.h"
#include "Dressup/ChangeClothesLayerDown.h"
#include "Dressup/ChangeClothesLayerRight.h"
#include "Dressup/ClothesCell.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/SaveJournal.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void FakeHub::callClothes(Ref* sender)
{
    calls.push_back("callClothes");
    auto* button = dynamic_cast<Node*>(sender);
    // A sender that is null or no Node still leaves an entry, so openedTags has one per call.
    openedTags.push_back(button ? button->getTag() : kNodeTagInvalid);
}

void FakeHub::changeclothesClicked(Ref*)
{
    calls.push_back("changeclothesClicked");
}

void FakeHub::changeClothesLayerDownBackgroundTouched()
{
    calls.push_back("changeClothesLayerDownBackgroundTouched");
}

void FakeHub::changeClothes(ClothesCell* cell)
{
    calls.push_back("changeClothes");
    // Comes before the record is taken, so a tapped row of part 1 is noted as on even if it
    // arrived deselected.
    if (cell->getTag() == 1) cell->setSelected(true);
    dressings.push_back({cell->getGarmentId(), cell->getTag(), cell->isSelected(), cell->getGarmentRecord() != nullptr});
}

void FakeHub::clearLayerDown()
{
    calls.push_back("clearLayerDown");
}

void FakeHub::setBG(int index)
{
    calls.push_back("setBG");
    backgrounds.push_back(index);
}

void PickersTest::startGameOwning(std::initializer_list<const char*> ids)
{
    engine::SaveJournal::getInstance()->flush();  // no save on its way lands over it
    std::ofstream saved(tempDir().file("clothesbuyed.plist"));
    saved << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
             "<key>buyedArray</key>\n<array>\n";
    for (const char* id : ids) saved << "<string>" << id << "</string>\n";
    saved << "</array>\n</dict>\n</plist>\n";
    // Closed before the game starts, so that the whole list is on disk when it is read.
    saved.close();
    startGame();
}

void PickersTest::restartGame()
{
    DicManager::destroyInstance();
    UserDefault::purge();
    startGame();
}

void PickersTest::showStrip()
{
    showPanels(true);
}

void PickersTest::showTabs()
{
    showPanels(false);
}

void PickersTest::showPanels(bool stripOpen)
{
    const Point offRight(246 * ScreenLayout::sx(), 0);
    scene = Scene::create();
    panel = ChangeClothesLayerRight::create();
    panel->setDelegate(&hub);
    panel->setPosition(stripOpen ? offRight : Point());
    panel->setVisible(!stripOpen);
    strip = ChangeClothesLayerDown::create();
    strip->setDelegate(&hub);
    strip->setPosition(stripOpen ? Point() : offRight);
    strip->setTouchEnabled(true);
    strip->setOpen(stripOpen);
    scene->addChild(strip);
    scene->addChild(panel);
    runScene(scene);
}

Point PickersTest::rowCentre(unsigned int row) const
{
    TableView* table = strip->getTableView();
    const Size cell = strip->cellSizeForTable(table);
    const Point origin = table->getPosition();
    const float contentTop = origin.y + table->getContentOffset().y + table->getContentSize().height;
    // Rows run downward while y grows upward: with cells 100 high and contentTop at 900, row 2
    // centres at 900 - 250 = 650.
    return Point(origin.x + cell.width / 2, contentTop - (row + 0.5f) * cell.height);
}

std::vector<unsigned int> PickersTest::markedRows() const
{
    std::vector<unsigned int> marked;
    for (unsigned int row = 0; row < strip->getEntries().size(); ++row) {
        // A row out of view may have no cell, and then counts as unmarked.
        auto* cell = static_cast<ClothesCell*>(strip->getTableView()->cellAtIndex(row));
        if (cell && cell->isSelected() && cell->getInUseMark()->isVisible()) marked.push_back(row);
    }
    return marked;
}

void PickersTest::scrollToRow(unsigned int row)
{
    TableView* table = strip->getTableView();
    const float rowHeight = strip->cellSizeForTable(table).height;
    Point offset = table->minContainerOffset();
    // The minimum offset has row 0 on top, and each row lifts the content by one cell: from -900
    // with cells of 100, row 2 gives -700.
    offset.y += row * rowHeight;
    table->setContentOffset(offset);
}

std::vector<std::string> PickersTest::catalogueIds(int part, unsigned int count)
{
    // Parts count from 1 and the catalogue's array from 0, so part 5 reads index 4.
    std::vector<std::string> ids = DicManager::shareDicManager()->getFilesDicAtKeyArrayIndex(part - 1)->keys();
    if (ids.size() > count) ids.resize(count);
    return ids;
}
