// TOMBRELI: compares two folders by file name.

#include "app/qt/Application.h"
#include "app/qt/Unit1.h"
#include "platform/Host.h"

int main(int argc, char* argv[])
{
    tombreli::releaseLargeBlocksWhenFreed();
    // The program takes no arguments, not even the toolkit's own.
    int argumentCount = 1;
    (void)argc;
    tombreli::Application application(argumentCount, argv);
    TForm1 form(tombreli::hostFileServices(), tombreli::hostNameOrder(), tombreli::hostPathSyntax());
    Form1 = &form;
    return application.run(form);
}
