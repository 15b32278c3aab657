// Feeds arbitrary keyboard input and touches to the keyboard text field of
// the question writer. The bytes are read as a list of events: 0x00 and
// eight bytes is a tap at the two floats they hold (any value, NaN and
// infinities included), 0x01 opens and 0x02 closes the keyboard, 0x08 is a
// backspace, 0x0a a line feed, and any other run of bytes is typed text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Data/DicManager.h"
#include "Mail/CursorTextField.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/scene/Scene.h"
#include "fuzz/support/FuzzGame.h"

namespace {

bool isEventByte(uint8_t byte)
{
    return byte == 0x00 || byte == 0x01 || byte == 0x02 || byte == 0x08 || byte == 0x0a;
}

// Plays the event at `data[at]`; answers where the next one starts.
size_t playEvent(fuzz::FuzzGame& game, CursorTextField* field, const uint8_t* data, size_t size, size_t at)
{
    engine::IMEDispatcher& ime = engine::IMEDispatcher::instance();
    switch (data[at]) {
    case 0x00: {
        float xy[2] = {0, 0};
        size_t taken = std::min(sizeof(xy), size - at - 1);
        std::memcpy(xy, data + at + 1, taken);
        engine::Point point(xy[0], xy[1]);
        game.touchDown(point);
        game.touchUp(point);
        game.frames(1);
        return at + 1 + taken;
    }
    case 0x01:
        field->openIME();
        return at + 1;
    case 0x02:
        field->closeIME();
        return at + 1;
    case 0x08:
        ime.dispatchDeleteBackward();
        return at + 1;
    case 0x0a:
        ime.dispatchInsertText("\n", 1);
        return at + 1;
    default: {
        size_t end = at;
        while (end < size && !isEventByte(data[end])) ++end;
        ime.dispatchInsertText(reinterpret_cast<const char*>(data + at), end - at);
        return end;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzGame& game = fuzz::FuzzGame::instance();
    game.beginInput();
    engine::Scene* scene = engine::Scene::create();
    CursorTextField* field = CursorTextField::textFieldWithPlaceHolder("type here", DicManager::getFontName().c_str(), 26);
    field->setDimensions(engine::Size(310, 280));
    field->setPosition(engine::Point(380, 1300));
    field->setScaleX(2);
    field->setScaleY(1.84f);
    scene->addChild(field);
    game.runScene(scene);
    field->openIME();
    for (size_t at = 0; at < size;) at = playEvent(game, field, data, size, at);
    field->getString();
    game.frames(1);
    game.endInput();
    return 0;
}
