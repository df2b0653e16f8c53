// Build-time renderer of the base skin: copies layouts and texts, renders every SVG picture
// to PNG at 1x and @2x and turns every ".tone" description into a short WAV tone.
//   vz_skin_render <source folder> <output folder>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cmath>
#include <cstdio>

namespace {

// Takes the pixel size from the SVG itself: a 24 by 16 picture becomes a 24 by 16 PNG and a 48 by
// 32 "@2x" one. Both are drawn from the vectors, so the larger is not a scaled copy. The first
// failed save ends the work on this picture.
bool renderSvg(const QString& source, const QString& target) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "invalid SVG: %s\n", qPrintable(source));
        return false;
    }
    const QSize size = renderer.defaultSize();
    for (int factor : {1, 2}) {
        QImage image(size * factor, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the picture draws
        // nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // Painting has to be finished before the pixels are written out.
        painter.end();
        const QString name = factor == 1 ? target : QString(target).replace(".png", "@2x.png");
        if (!image.save(name, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return false;
        }
    }
    return true;
}

// "frequency=660 duration=120 volume=0.25": a sine tone with soft attack and release.
bool renderTone(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    double frequency = 440.0;
    double durationMs = 150.0;
    double volume = 0.25;
    // simplified() turns line breaks and runs of spaces into single spaces, so the pairs may stand
    // on separate lines. Unknown keys are skipped and missing ones keep the defaults above.
    for (const QByteArray& word : in.readAll().simplified().split(' ')) {
        const QList<QByteArray> pair = word.split('=');
        if (pair.size() != 2) {
            continue;
        }
        if (pair[0] == "frequency") {
            frequency = pair[1].toDouble();
        } else if (pair[0] == "duration") {
            durationMs = pair[1].toDouble();
        } else if (pair[0] == "volume") {
            volume = pair[1].toDouble();
        }
    }
    const int rate = 22050;
    // A duration of 120 ms gives 22050 * 120 / 1000 = 2646 samples, or 5292 bytes at two bytes
    // each.
    const int samples = static_cast<int>(rate * durationMs / 1000.0);
    QByteArray data;
    data.resize(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Rises from 0 to 1 over the first 10 ms (220.5 samples) and falls the same way at the
        // end, which avoids a click. A tone under 20 ms does not reach full volume.
        const double envelope = std::min(1.0, std::min(i, samples - i) / (rate * 0.01));
        const double value = std::sin(2.0 * M_PI * frequency * t) * volume * envelope;
        // A volume of up to 1 stays within 16 bits; 0.25 peaks at 8191. WAV samples are
        // little-endian on every build machine.
        qToLittleEndian<qint16>(static_cast<qint16>(value * 32767), data.data() + i * 2);
    }
    QByteArray header;
    const auto put32 = [&header](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        header.append(b, 4);
    };
    const auto put16 = [&header](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        header.append(b, 2);
    };
    header.append("RIFF");
    // The RIFF size leaves out its own eight leading bytes: 36 remaining header bytes plus the
    // data, so 5328 for 5292 bytes of samples.
    put32(36 + static_cast<quint32>(data.size()));
    header.append("WAVEfmt ");
    // The format chunk has 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The byte rate and frame size must be changed together with the
    // sample format.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    header.append("data");
    put32(static_cast<quint32>(data.size()));
    QFile out(target);
    // A short write counts as a failure.
    return out.open(QIODevice::WriteOnly) &&
           out.write(header + data) == header.size() + data.size();
}

}  // namespace

int main(int argc, char** argv) {
    // Text in an SVG needs Qt's font database, which requires a QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vz_skin_render <source> <output>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    bool ok = true;
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = source.relativeFilePath(file);
        const QFileInfo info(output.filePath(rel));
        QDir().mkpath(info.path());
        const QString suffix = info.suffix().toLower();
        // Only the last suffix is replaced: "a.b.svg" becomes "a.b.png".
        const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
        if (suffix == QLatin1String("svg")) {
            // The call stands before "&& ok" so that one failure does not skip the files after it;
            // the exit code still reports it.
            ok = renderSvg(file, stem + QStringLiteral(".png")) && ok;
        } else if (suffix == QLatin1String("tone")) {
            ok = renderTone(file, stem + QStringLiteral(".wav")) && ok;
        } else {
            // QFile::copy() refuses to overwrite, so the copy from an earlier run has to go first.
            QFile::remove(info.filePath());
            ok = QFile::copy(file, info.filePath()) && ok;
        }
    }
    return ok ? 0 : 1;
}
