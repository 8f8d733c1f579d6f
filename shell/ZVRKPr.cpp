// Main block of the program. The main window arrives with its own change; until
// then the program says so.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "Mirvala", "Mirvala: the main window is not built yet.");
    return 0;
}
