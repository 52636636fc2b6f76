-- Palm Desktop 6 databases: the tables and columns of the four files of a
-- user (Address.mdb, DateBook.mdb, MemoPad.mdb, Todolist.mdb) as this system
-- reads and writes them, for SQLite through platform/ado.
--
-- Declared types decide how values come back: INTEGER as 32-bit integers,
-- BIT as flags, TEXT as texts (compared without regard to case, as the
-- original engine does), BLOB never read. The category column and the time
-- columns hold decimal text.
--
-- Each database starts with a line "-- database: <name>"; everything up to
-- the next such line is that database's script.

-- database: Address
CREATE TABLE Category (
  [ID] INTEGER NOT NULL PRIMARY KEY,
  [Name] TEXT COLLATE NOCASE,
  [Status] INTEGER,
  [Color] INTEGER
);
CREATE TABLE Information (
  [Name] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE
);
CREATE TABLE Main (
  [Record ID] INTEGER NOT NULL PRIMARY KEY,
  [Status] INTEGER,
  [Placement] INTEGER,
  [Private] BIT,
  [Category] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE,
  [Prefix] TEXT COLLATE NOCASE,
  [First Name] TEXT COLLATE NOCASE,
  [Middle Name] TEXT COLLATE NOCASE,
  [Last Name] TEXT COLLATE NOCASE,
  [Suffix] TEXT COLLATE NOCASE,
  [NickName] TEXT COLLATE NOCASE,
  [Anniversary] INTEGER,
  [Birthday] INTEGER,
  [Profession] TEXT COLLATE NOCASE,
  [Company] TEXT COLLATE NOCASE,
  [Job Title] TEXT COLLATE NOCASE,
  [Assistant Name] TEXT COLLATE NOCASE,
  [Assistant Phone] TEXT COLLATE NOCASE,
  [Work Street] TEXT COLLATE NOCASE,
  [Work City] TEXT COLLATE NOCASE,
  [Work State] TEXT COLLATE NOCASE,
  [Work Zip] TEXT COLLATE NOCASE,
  [Work Country] TEXT COLLATE NOCASE,
  [Home Street] TEXT COLLATE NOCASE,
  [Home City] TEXT COLLATE NOCASE,
  [Home State] TEXT COLLATE NOCASE,
  [Home Zip] TEXT COLLATE NOCASE,
  [Home Country] TEXT COLLATE NOCASE,
  [Other Street] TEXT COLLATE NOCASE,
  [Other City] TEXT COLLATE NOCASE,
  [Other State] TEXT COLLATE NOCASE,
  [Other Zip] TEXT COLLATE NOCASE,
  [Other Country] TEXT COLLATE NOCASE,
  [Work Phone] TEXT COLLATE NOCASE,
  [Work Fax] TEXT COLLATE NOCASE,
  [Work Mobile] TEXT COLLATE NOCASE,
  [Home Phone] TEXT COLLATE NOCASE,
  [Home Fax] TEXT COLLATE NOCASE,
  [Home Mobile] TEXT COLLATE NOCASE,
  [Other Phone] TEXT COLLATE NOCASE,
  [Other Fax] TEXT COLLATE NOCASE,
  [Other Mobile] TEXT COLLATE NOCASE,
  [Work E-mail] TEXT COLLATE NOCASE,
  [E-mail 1] TEXT COLLATE NOCASE,
  [E-mail 2] TEXT COLLATE NOCASE,
  [E-mail 3] TEXT COLLATE NOCASE,
  [Pager] TEXT COLLATE NOCASE,
  [Custom 1] TEXT COLLATE NOCASE,
  [Custom 2] TEXT COLLATE NOCASE,
  [Custom 3] TEXT COLLATE NOCASE,
  [Custom 4] TEXT COLLATE NOCASE,
  [Primary Contact] INTEGER,
  [Phone Label1] INTEGER,
  [Phone Label2] INTEGER,
  [Phone Label3] INTEGER,
  [Phone Label4] INTEGER,
  [Phone Label5] INTEGER,
  [Phone Label6] INTEGER,
  [Phone Label7] INTEGER,
  [First Yomi] TEXT COLLATE NOCASE,
  [Last Yomi] TEXT COLLATE NOCASE,
  [Company Yomi] TEXT COLLATE NOCASE,
  [Chat1] TEXT COLLATE NOCASE,
  [Chat2] TEXT COLLATE NOCASE,
  [Chat1 LabelID] INTEGER,
  [Chat2 LabelID] INTEGER,
  [Website] TEXT COLLATE NOCASE,
  [Custom 5] TEXT COLLATE NOCASE,
  [Custom 6] TEXT COLLATE NOCASE,
  [Custom 7] TEXT COLLATE NOCASE,
  [Custom 8] TEXT COLLATE NOCASE,
  [Custom 9] TEXT COLLATE NOCASE,
  [Custom 10] TEXT COLLATE NOCASE,
  [Custom 11] TEXT COLLATE NOCASE,
  [Custom 12] TEXT COLLATE NOCASE,
  [Custom 13] TEXT COLLATE NOCASE,
  [Custom 14] TEXT COLLATE NOCASE,
  [Birthday AlarmSet] BIT,
  [Birthday AlarmAdv] INTEGER,
  [Avatar] INTEGER,
  [Addr Label1] INTEGER,
  [Addr Label2] INTEGER,
  [Addr Label3] INTEGER,
  [Anniversary AlarmSet] BIT,
  [Anniversary AlarmAdv] INTEGER,
  [English Name] TEXT COLLATE NOCASE,
  [Picture URL] TEXT COLLATE NOCASE,
  [Picture Filename] TEXT COLLATE NOCASE,
  [Picture MIME type] TEXT COLLATE NOCASE,
  [Picture Sync counter] TEXT COLLATE NOCASE,
  [Ringtone URL] TEXT COLLATE NOCASE,
  [Ringtone Filename] TEXT COLLATE NOCASE,
  [Ringtone MIME type] TEXT COLLATE NOCASE,
  [Ringtone Sync counter] TEXT COLLATE NOCASE,
  [Photo] BLOB,
  [VoiceTag] BLOB,
  [Ringtone] BLOB,
  [Blob] BLOB
);

-- database: DateBook
CREATE TABLE Category (
  [ID] INTEGER NOT NULL PRIMARY KEY,
  [Name] TEXT COLLATE NOCASE,
  [Status] INTEGER,
  [Color] INTEGER
);
CREATE TABLE Information (
  [Name] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE
);
CREATE TABLE Main (
  [Record ID] INTEGER NOT NULL PRIMARY KEY,
  [Status] INTEGER,
  [Placement] INTEGER,
  [Private] BIT,
  [Category] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE,
  [Start Time] TEXT COLLATE NOCASE,
  [End Time] TEXT COLLATE NOCASE,
  [Untimed] BIT,
  [Time Zone] TEXT COLLATE NOCASE,
  [Location] TEXT COLLATE NOCASE,
  [Summary] TEXT COLLATE NOCASE,
  [Alarm] BIT,
  [Alarm Advance] INTEGER,
  [Alarm Unit] INTEGER,
  [Repeated Event] TEXT COLLATE NOCASE,
  [Blob] BLOB
);

-- database: MemoPad
CREATE TABLE Category (
  [ID] INTEGER NOT NULL PRIMARY KEY,
  [Name] TEXT COLLATE NOCASE,
  [Status] INTEGER,
  [Color] INTEGER
);
CREATE TABLE Information (
  [Name] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE
);
CREATE TABLE Main (
  [Record ID] INTEGER NOT NULL PRIMARY KEY,
  [Status] INTEGER,
  [Placement] INTEGER,
  [Private] BIT,
  [Category] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE,
  [Blob] BLOB
);

-- database: Todolist
CREATE TABLE Category (
  [ID] INTEGER NOT NULL PRIMARY KEY,
  [Name] TEXT COLLATE NOCASE,
  [Status] INTEGER,
  [Color] INTEGER
);
CREATE TABLE Information (
  [Name] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE
);
CREATE TABLE Main (
  [Record ID] INTEGER NOT NULL PRIMARY KEY,
  [Status] INTEGER,
  [Placement] INTEGER,
  [Private] BIT,
  [Category] TEXT COLLATE NOCASE,
  [Note] TEXT COLLATE NOCASE,
  [Description] TEXT COLLATE NOCASE,
  [Due Date] TEXT COLLATE NOCASE,
  [Completed] BIT,
  [Priority] INTEGER,
  [Repeat On Complete Date] BIT,
  [Complete Date] TEXT COLLATE NOCASE,
  [Alarm Set] BIT,
  [Alarm Time] TEXT COLLATE NOCASE,
  [Alarm Advance] INTEGER,
  [Repeat Start Date] TEXT COLLATE NOCASE,
  [Repeat Info] TEXT COLLATE NOCASE,
  [Blob] BLOB
);
