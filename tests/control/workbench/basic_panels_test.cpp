/*
 * Exercises workbench panels through their public widgets and functions: what choosing a circuit
 * sets in the BASCOM settings box, how the sound panel's table, scroll bars and crystal toggle
 * shape the instruction on its caption button, and how writing or generating the two program files
 * reports failures. Each file test works in a temporary folder laid out like the application's,
 * with data and, where a save should succeed, mirvotak beneath it.
 */
#include "control/workbench/basic_files.h"
#include "control/workbench/basic_settings_box.h"
#include "control/workbench/sound_panel.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelmora::workbench;

TEST(BascomSettingsBox, CircuitChoosesMicrocontrollerAndCrystal) {
  BascomSettingsBox box;
  EXPECT_TRUE(box.isHidden());
  QSignalSpy crystal(&box, &BascomSettingsBox::crystalChanged);
  box.selectCircuit(3);
  EXPECT_TRUE(box.RBkairo3->isChecked());
  EXPECT_TRUE(box.RBavr2->isChecked());
  EXPECT_TRUE(box.CBcrystal->isChecked());
  // Circuit 3 ticks the crystal box, and the spy sees exactly one crystalChanged.
  EXPECT_EQ(crystal.count(), 1);

  box.RBkairo2->setChecked(true);
  EXPECT_TRUE(box.RBavr1->isChecked());
  EXPECT_TRUE(box.CBcrystal->isChecked());
  EXPECT_EQ(crystal.count(), 1);  // unchanged: no second click action

  // Circuit 1 clears the crystal tick, the second change the spy counts.
  box.RBkairo1->setChecked(true);
  EXPECT_FALSE(box.CBcrystal->isChecked());
  EXPECT_EQ(crystal.count(), 2);

  // settings() reads the widgets as they stand after these hand changes, including the crystal
  // tick circuit 1 cleared.
  box.bccb3->setChecked(false);
  box.bccb6->setChecked(false);
  box.RBavr2->setChecked(true);
  const BascomSettings s = box.settings();
  EXPECT_TRUE(s.mega168);
  EXPECT_FALSE(s.crystal12MHz);
  EXPECT_FALSE(s.lcd);
  EXPECT_FALSE(s.variablesIJK);
  EXPECT_TRUE(s.variableA && s.variablesWt && s.portDInput);
}

TEST(SoundPanel, NoteTableBarsAndInstruction) {
  SoundPanel p;
  // The caption's two numbers follow SBs1 and sbs2, as the checks after the row click show.
  EXPECT_EQ(p.PNLsound->caption(), "Sound portB.0,335,319");
  EXPECT_EQ(p.nagasa->text(), "16");
  EXPECT_EQ(p.tempo->text(), "120");
  EXPECT_EQ(p.StringGrid1->item(0, 16)->text(), "ド");
  // Column 0 is hidden by zero width.
  EXPECT_EQ(p.StringGrid1->columnWidth(0), 0);
  EXPECT_EQ(p.StringGrid1->columnWidth(2), 8);
  EXPECT_EQ(p.StringGrid1->columnWidth(3), 18);
  EXPECT_EQ(p.StringGrid1->item(2, 1)->text(), "141");
  EXPECT_EQ(p.StringGrid1->item(3, 20)->text(), "126");

  // A row click sets the scroll bars from that row, and the caption follows; row 20 below shows
  // sbs2 taking column 3's 126.
  p.StringGrid1Click(16);
  EXPECT_EQ(p.SBs1->value(), 335);
  EXPECT_EQ(p.sbs2->value(), 159);
  EXPECT_EQ(p.PNLsound->caption(), "Sound portB.0,335,159");

  // The port button changes only the port part of the caption.
  p.RDBd6->setChecked(true);
  EXPECT_EQ(p.PNLsound->caption(), "Sound portD.6,335,159");

  QSignalSpy chosen(&p, &SoundPanel::instructionChosen);
  // Clicking the caption button emits instructionChosen once, carrying the caption text.
  p.PNLsound->click();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toString(), "Sound portD.6,335,159");

  // Length 64 at tempo 60: the count passes the bar's end and stops at 1000.
  p.ScrollBar1->setValue(11);
  p.ScrollBar2->setValue(1);
  EXPECT_EQ(p.nagasa->text(), "64");
  EXPECT_EQ(p.Label20->text(), "全音符");
  EXPECT_EQ(p.tempo->text(), "60");
  EXPECT_EQ(p.StringGrid1->item(2, 20)->text(), "3375");
  // The caption takes the stopped 1000 rather than the table's 3375.
  p.StringGrid1Click(20);
  EXPECT_EQ(p.SBs1->value(), 1000);
  EXPECT_EQ(p.LBLs1->text(), "1000");
  EXPECT_EQ(p.PNLsound->caption(), "Sound portD.6,1000,126");
}

TEST(SoundPanel, CrystalDefaults) {
  SoundPanel p;
  // Ticking the crystal widens sbs2 to 6000 and sets it to 3822, while SBs1 keeps 335.
  p.CBcrystalClick(true);
  EXPECT_EQ(p.sbs2->maximum(), 6000);
  EXPECT_EQ(p.sbs2->value(), 3822);
  EXPECT_EQ(p.PNLsound->caption(), "Sound portB.0,335,3822");

  p.SBs1->setValue(500);
  // Unticking restores both defaults, so SBs1 goes back to 335 from 500.
  p.CBcrystalClick(false);
  EXPECT_EQ(p.sbs2->maximum(), 1000);
  EXPECT_EQ(p.sbs2->value(), 319);
  EXPECT_EQ(p.SBs1->value(), 335);
  EXPECT_EQ(p.LBLs2->text(), "319");
  EXPECT_EQ(p.PNLsound->caption(), "Sound portB.0,335,319");
}

TEST(BascomFiles, BothFilesSameBytesAndFailuresReported) {
  QTemporaryDir dir;
  const QString app = dir.path() + "/";
  QDir(app).mkdir("data");
  const QStringList lines{"$regfile = \"Attiny2313.dat\"", "End"};

  // Without the compiler folder the second file cannot be written.
  BascomWrite w = writeBascomFiles(app, lines);
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(w.message, app + "mirvotak/mirvotak.basに書き込めません（ファイルまたはフォルダがありません）");

  QDir(app).mkdir("mirvotak");
  w = writeBascomFiles(app, lines);
  EXPECT_TRUE(w.ok);
  // Both files get the same bytes: each line ends in CR LF, and one empty CR LF line follows End.
  for (const char* f : {"data/bascom.bas", "mirvotak/mirvotak.bas"}) {
    QFile file(app + f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "$regfile = \"Attiny2313.dat\"\r\nEnd\r\n\r\n");
  }

  // A line holding é makes the write fail, and the message quotes the character back.
  w = writeBascomFiles(app, {"Lcd \"\u00e9\""});
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.message.contains("é"));
}

TEST(BascomFiles, ABadNumberWritesNothing) {
  QTemporaryDir dir;
  const QString app = dir.path() + "/";
  QDir(app).mkdir("data");
  QDir(app).mkdir("mirvotak");
  BascomSettings s;
  // The first line starts with an ideographic space; the third holds x where a number belongs.
  BascomStep step = generateBascomFiles({QString::fromUtf16(u"　ddrB=1"), "Do", "  ddrB=x", "Loop"}, s, app);
  EXPECT_FALSE(step.ok);
  EXPECT_EQ(step.message, "3行目「ddrB=x」の数値が正しくありません！");
  // The converted lines are kept: the ideographic space becomes one ASCII space.
  EXPECT_EQ(step.program[0], " ddrB=1");
  // A bad number stops generation before either file is written.
  EXPECT_FALSE(QFile::exists(app + "data/bascom.bas"));
  EXPECT_FALSE(QFile::exists(app + "mirvotak/mirvotak.bas"));

  step = generateBascomFiles({"ddrB=1", "End"}, s, app);
  EXPECT_TRUE(step.ok);
  EXPECT_TRUE(QFile::exists(app + "mirvotak/mirvotak.bas"));
}
