<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>zorbu3</name>
    <message>
        <source>    ZORBU 3</source>
        <translation>    ZORBU 3</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>m:s</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Bestenliste</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Ton ein / aus</source>
        <translation>Sound on / off</translation>
    </message>
    <message>
        <source>Minimieren</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit the game</translation>
    </message>
    <message>
        <source>Spiel</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Zorbu 3</source>
        <translation>Zorbu 3</translation>
    </message>
    <message>
        <source>Schwierigkeit </source>
        <translation>Difficulty </translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>Die INFO-Datei wurde nicht gefunden!</source>
        <translation>The INFO file was not found!</translation>
    </message>
    <message>
        <source>Die Bildschirmeinstellung
wurde geändert.</source>
        <translation>The display settings
have changed.</translation>
    </message>
    <message>
        <source>Das Programm muss leider
beendet werden!</source>
        <translation>Sorry, the program
has to end!</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>    ZORBU 3    </source>
        <translation>    ZORBU 3    </translation>
    </message>
    <message>
        <source> Spiel beendet </source>
        <translation> Game over </translation>
    </message>
    <message>
        <source> Zeit ist abgelaufen </source>
        <translation> Time is up </translation>
    </message>
    <message>
        <source> Spiel abgebrochen </source>
        <translation> Game stopped </translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source> Bisherige Bestenliste </source>
        <translation> High scores so far </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stoppen</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>1x Pause</source>
        <translation>1x Pause</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source> mittel </source>
        <translation> mid </translation>
    </message>
    <message>
        <source>  hoch  </source>
        <translation>  high  </translation>
    </message>
    <message>
        <source>Schwierigkeit niedrig</source>
        <translation>Difficulty low</translation>
    </message>
    <message>
        <source>Schwierigkeit  mittel </source>
        <translation>Difficulty  mid </translation>
    </message>
    <message>
        <source>Schwierigkeit   hoch  </source>
        <translation>Difficulty   high  </translation>
    </message>
    <message>
        <source>mittel </source>
        <translation>mid </translation>
    </message>
    <message>
        <source>hoch  </source>
        <translation>high  </translation>
    </message>
    <message>
        <source>Aufruf: zorbu3 [Optionen]
Zorbu 3, ein Geschicklichkeitsspiel: Schießen Sie die Kugeln in der Farbe des
leuchtenden Strahlers ab, bevor das Spielfeld voll ist. Braucht eine X11-Anzeige.

Optionen:
  -h, --help           Zeigt diese Hilfe.
  -v, --version        Zeigt die Version des Programms.
  --language &lt;de|en&gt;   Die Sprache des Spiels, de (Deutsch) oder en (Englisch);
                       ohne die Option die Sprache der Arbeitsumgebung.
</source>
        <translation>Usage: zorbu3 [options]
Zorbu 3, an arcade puzzle game: shoot the balls of the lit beam&apos;s colour before the
board fills. Needs an X11 display.

Options:
  -h, --help           Displays this help.
  -v, --version        Displays the program&apos;s version.
  --language &lt;de|en&gt;   The game&apos;s language, de (German) or en (English);
                       without the option the desktop&apos;s language.
</translation>
    </message>
    <message>
        <source>Unbekannte Option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Fehlender Wert nach &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unerwarteter Wert nach &apos;%1&apos;.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unerwartetes Argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unbekannte Sprache &apos;%1&apos;: de oder en.</source>
        <translation>Unknown language &apos;%1&apos;: de or en.</translation>
    </message>
    <message>
        <source>Zorbu3INF.pdf</source>
        <comment>file name of the guide</comment>
        <translation>Zorbu3INF-en.pdf</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>Mitte</source>
        <translation>middle</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Strahler rot</source>
        <translation>Red emitter</translation>
    </message>
    <message>
        <source>Strahler gelb</source>
        <translation>Yellow emitter</translation>
    </message>
    <message>
        <source>Strahler blau</source>
        <translation>Blue emitter</translation>
    </message>
</context>
</TS>
