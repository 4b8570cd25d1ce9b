#pragma once
#include <QString>

// The files a whole-database run makes on its way (a backup before it takes its name, the copy a
// restore puts in place, the dump kept to go back to): a killed run would leave a copy of every
// employee's data outside the program's view and a disk that fills. Each is listed among the
// user's settings from before it exists until the run is done with it, and locked while the run
// holds it; removeLeftovers() at the next start takes away what a killed run left.
class WorkFile
{
public:
    // Creates path anew, readable and writable by its owner only from its creation on (false
    // from isOpen() when a file of that name exists or cannot be made), listed and locked.
    explicit WorkFile(const QString &path);
    // Removes the file (and a journal the engine left beside it) unless it took another name.
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    const QString &path() const { return m_path; }
    // The file was renamed into its final place: nothing to remove.
    void placed() { m_placed = true; }

    // Every listed file no running copy of the program holds any more, removed with its journals;
    // the list then names only those still held.
    static void removeLeftovers();

private:
    QString m_path;
    int m_fd = -1;
    bool m_placed = false;
};
