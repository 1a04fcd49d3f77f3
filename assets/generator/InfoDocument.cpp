// The guide as HTML, in German and in English, and the info documents printed from it.
#include "assets/generator/InfoDocument.h"

#include "assets/generator/Art.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace zorbu::assets {

namespace {

// Builds the game's guide as one HTML string in German or English and prints it to an A4 PDF.
// guideHtml joins a title, the shared style sheet, a picture tag and one of the two texts;
// writeInfoDocument lays out that same string, so an edit to a text reaches both results. The HTML
// only names its picture, and whoever displays it has to supply the image under kGuidePicture, as
// writeInfoDocument does before it loads the text. The PDF writer's page and resolution are set
// first, because the layout is measured against them.
const char* const kText = R"(
<h1>Zorbu 3</h1>
<p class="sub">Spielanleitung</p>

<h2>Das Ziel</h2>
<p>Von oben wächst ein Stapel aus roten, gelben und blauen Kugeln nach unten, auf drei
Strahler zu. Schießen Sie mit dem jeweils leuchtenden Strahler ganze Farben aus dem Stapel,
bevor er das Spielfeld füllt, und sammeln Sie dabei so viele Punkte wie möglich.</p>

<h2>Die Reihen</h2>
<p>Das Spielfeld hat 9 Spalten und bis zu 20 Reihen. Alle 2,8 Sekunden kommt eine neue Reihe
hinzu und schiebt den Stapel eine Reihe weiter nach unten. Jede neue Reihe bringt
5&nbsp;Punkte. Ist die 20. Reihe gezeichnet, ist das Spielfeld voll und das Spiel vorbei.</p>

<h2>Die Strahler</h2>
<p>Unter den Spalten 1, 4 und 7 stehen drei Strahler. In kurzen Abständen leuchtet einer von
ihnen in einer Farbe auf, an zufälliger Stelle und nie zweimal hintereinander in derselben
Farbe. Nur solange er leuchtet, können Sie ihn anklicken: Dann schießt er einen Strahl in
seiner Farbe die Spalte hinauf.</p>

<h2>Treffer und Fehlschüsse</h2>
<ul>
<li><b>Treffer:</b> Hat die unterste Kugel der Spalte die Farbe des Strahlers, verschwinden
alle Kugeln dieser Farbe aus den sichtbaren Reihen, jede für 3&nbsp;Punkte. Danach schrumpft
der Stapel und wird neu gemischt.</li>
<li><b>Fehlschuss:</b> Hat die unterste Kugel eine andere Farbe, wird sie zur gesperrten
(violetten) Kugel. Sofort kommt eine Strafreihe hinzu, und der Punktestand läuft um bis zu
10&nbsp;Punkte zurück.</li>
<li><b>Gesperrte Kugel:</b> Wird eine gesperrte Kugel beschossen, nimmt sie die Farbe des
Strahls an.</li>
</ul>

<h2>Punkte</h2>
<table cellspacing="0" cellpadding="3">
<tr><td>jede neue Reihe</td><td align="right">+5</td></tr>
<tr><td>jede Kugel, die ein Treffer entfernt</td><td align="right">+3</td></tr>
<tr><td>Fehlschuss auf eine andere Farbe</td><td align="right">bis zu &minus;10</td></tr>
</table>

<h2>Schwierigkeit</h2>
<p>Im Startfenster wählen Sie eine von drei Stufen: <b>1</b> (niedrig), <b>2</b> (mittel) und
<b>3</b> (hoch). Sie bestimmt, wie weit der Stapel nach einem Treffer schrumpft: um 4, 3 oder
2&nbsp;Reihen. Je höher die Stufe, desto schneller wird es eng. Die Wahl bleibt für den nächsten
Programmstart gespeichert, ebenso die Einstellung für den Ton.</p>

<h2>Pause</h2>
<p>Mit <b>1x Pause</b> halten Sie ein laufendes Spiel an; mit <b>Weiter</b> geht es
weiter. Jedes Spiel lässt sich genau einmal unterbrechen. Während der Pause können Sie diese
Anleitung öffnen.</p>

<h2>Das Ende eines Spiels</h2>
<p>Ein Spiel endet auf eine von drei Arten:</p>
<ul>
<li>das Spielfeld ist voll (<i>Spiel beendet</i>),</li>
<li>die Spieluhr erreicht 05:00 Minuten (<i>Zeit ist abgelaufen</i>),</li>
<li>Sie drücken <b>Stoppen</b> (<i>Spiel abgebrochen</i>).</li>
</ul>
<p>Dann werden alle Kugeln grau, und mit <b>Neu</b> beginnen Sie das nächste Spiel.</p>

<h2>Die Bestenliste</h2>
<p>Die fünf besten Ergebnisse stehen in der Bestenliste, jeweils mit Benutzername, Datum,
Punkten und Schwierigkeit. Nach jedem Spiel öffnet sie sich von selbst; ein neuer Eintrag ist
blau hervorgehoben. Über die Schaltfläche in der Titelleiste können Sie sie jederzeit
ansehen &ndash; ein laufendes Spiel wartet so lange.</p>

<h2>Tasten</h2>
<table cellspacing="0" cellpadding="4">
<tr><td><b>Eingabe</b></td><td>im Startfenster weiter zum Spiel; im Spielfenster Start,
Stoppen oder Neu</td></tr>
<tr><td><b>Esc</b></td><td>beendet das Programm sofort</td></tr>
</table>

<p class="fuss">Viel Spaß mit Zorbu 3!</p>
)";

const char* const kTextEnglish = R"(
<h1>Zorbu 3</h1>
<p class="sub">How to play</p>

<h2>The goal</h2>
<p>A stack of red, yellow and blue balls grows down from the top towards three beam
emitters. Use the emitter that lights up to shoot whole colours out of the stack before it
fills the board, and collect as many points as you can.</p>

<h2>The rows</h2>
<p>The board has 9 columns and up to 20 rows. Every 2.8 seconds a new row comes in and
pushes the stack one row further down. Every new row is worth 5&nbsp;points. Once the 20th
row is drawn, the board is full and the game is over.</p>

<h2>The emitters</h2>
<p>Three emitters stand below columns 1, 4 and 7. Every little while one of them lights up
in a colour, at a random place and never twice in a row in the same colour. Only while it
is lit can you click it: it then shoots a beam of its colour up the column.</p>

<h2>Hits and misses</h2>
<ul>
<li><b>Hit:</b> if the lowest ball of the column has the emitter's colour, every ball of
that colour vanishes from the visible rows, 3&nbsp;points each. Then the stack shrinks and is
dealt afresh.</li>
<li><b>Miss:</b> if the lowest ball has another colour, it becomes a blocked (violet) ball.
A penalty row drops at once, and the score runs back by up to 10&nbsp;points.</li>
<li><b>Blocked ball:</b> a blocked ball that is shot takes on the beam's colour.</li>
</ul>

<h2>Points</h2>
<table cellspacing="0" cellpadding="3">
<tr><td>every new row</td><td align="right">+5</td></tr>
<tr><td>every ball a hit removes</td><td align="right">+3</td></tr>
<tr><td>a miss on another colour</td><td align="right">up to &minus;10</td></tr>
</table>

<h2>Difficulty</h2>
<p>In the start window you choose one of three levels: <b>1</b> (low), <b>2</b> (mid) and
<b>3</b> (high). It sets how far the stack shrinks after a hit: by 4, 3 or 2&nbsp;rows. The
higher the level, the sooner it gets tight. The choice is kept for the next start of the
program, and so is the sound setting.</p>

<h2>Pause</h2>
<p><b>1x Pause</b> halts a running game; <b>Continue</b> carries on. Every game can be paused
exactly once. During the pause you can open this guide.</p>

<h2>The end of a game</h2>
<p>A game ends in one of three ways:</p>
<ul>
<li>the board is full (<i>Game over</i>),</li>
<li>the game clock reaches 05:00 minutes (<i>Time is up</i>),</li>
<li>you press <b>Stop</b> (<i>Game stopped</i>).</li>
</ul>
<p>Then every ball turns grey, and <b>New</b> begins the next game.</p>

<h2>The high scores</h2>
<p>The five best results are in the high score list, each with the player's name, the date,
the points and the difficulty. It opens by itself after every game; a new entry is
highlighted in blue. The button in the title bar shows it at any time &ndash; a running game
waits meanwhile.</p>

<h2>Keys</h2>
<table cellspacing="0" cellpadding="4">
<tr><td><b>Enter</b></td><td>in the start window on to the game; in the game window Start,
Stop or New</td></tr>
<tr><td><b>Esc</b></td><td>ends the program at once</td></tr>
</table>

<p class="fuss">Have fun with Zorbu 3!</p>
)";

// Shared by both languages. The selectors p.sub and p.fuss match the class attributes of the
// subtitle and the closing line, so renaming one means changing both texts too. Sizes are in
// points, which is why writeInfoDocument ties the layout to the PDF's resolution.
const char* const kStyle = R"(
body { font-family: 'Liberation Sans'; font-size: 11pt; color: #1a1f33; }
h1 { font-size: 30pt; color: #000080; margin-bottom: 0; }
h2 { font-size: 15pt; color: #1e3c96; margin-top: 16pt; margin-bottom: 4pt; }
p { margin-top: 3pt; margin-bottom: 3pt; line-height: 125%; }
li { margin-bottom: 4pt; line-height: 115%; }
p.sub { font-size: 15pt; color: #5a6478; margin-bottom: 10pt; }
p.fuss { margin-top: 18pt; font-style: italic; color: #1e3c96; }
td { padding-right: 24pt; padding-top: 2pt; padding-bottom: 2pt; }
)";

// Used for the HTML title and for the PDF's title property, so the two agree. Every value other
// than english gets the German title, the same fallback as guideHtml uses for the text.
const char* documentTitle(GuideLanguage language) {
    return language == GuideLanguage::english ? "Zorbu 3 - How to play"
                                              : "Zorbu 3 - Spielanleitung";
}

}  // namespace

QString guideHtml(GuideLanguage language) {
    const bool english = language == GuideLanguage::english;
    // Each arg call works on its own short piece, before the style and the text are joined on.
    // Percent signs in those, as in the line heights of the style sheet, are therefore never taken
    // for placeholders.
    return QString("<html><head><meta charset=\"utf-8\"><title>%1</title><style>")
               .arg(QString::fromUtf8(documentTitle(language))) +
           QString::fromUtf8(kStyle) + "</style></head><body>" +
           QString("<img src=\"%1\" width=\"72\" height=\"72\" align=\"right\">")
               .arg(QString::fromLatin1(kGuidePicture)) +
           QString::fromUtf8(english ? kTextEnglish : kText) + "</body></html>";
}

// Prints the guide in one language to a PDF at path. The steps depend on each other: first the
// writer's page, margins and resolution, then the layout bound to that writer, then the picture,
// the text and the page size.
bool writeInfoDocument(const QString& path, GuideLanguage language) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Margins are given as left, top, right, bottom. From A4's 210 x 297 mm they leave 166 x 257
    // mm for text.
    writer.setPageMargins(QMarginsF(22, 20, 22, 20), QPageLayout::Millimeter);
    // Has to come before the layout and the page size below, which both read the resolution. At
    // 300 dots per inch the text area is about 1960 x 3035 pixels.
    writer.setResolution(300);
    writer.setTitle(documentTitle(language));
    writer.setCreator("Zorbu 3");

    QTextDocument doc;
    // Lay the text out for the writer's resolution, so point sizes come out as points.
    doc.documentLayout()->setPaintDevice(&writer);
    // The writer's margins already keep the text off the paper's edge; the document's own default
    // margin would be added to them and narrow the lines.
    doc.setDocumentMargin(0);
    // A small picture of the three balls at the top of the first page.
    doc.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kGuidePicture)),
                    art::icon(256));
    // Loaded after the picture has been registered, so that the name in the image tag resolves to
    // the one in memory. The picture is 256 pixels wide while the tag asks for 72, which leaves
    // detail for the print resolution.
    doc.setHtml(guideHtml(language));
    // Gives the document pages the exact size of the writer's text area, in the same pixels the
    // layout uses. With a page height set, print takes over these page breaks; without one it
    // would break the pages itself and add its own margins and page numbers.
    doc.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    // Same family and size as the body rule in kStyle, for whatever the style sheet does not
    // reach. A change to one belongs in the other as well.
    QFont font("Liberation Sans");
    font.setPointSizeF(11);
    doc.setDefaultFont(font);
    doc.print(&writer);
    return true;
}

}  // namespace zorbu::assets
