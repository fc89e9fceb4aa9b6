-- RollCall.MDB: the seven tables of the roll-call system.
-- Text compares without regard to letter case; dates are local 'YYYY-MM-DD HH:MM:SS';
-- Konfigurasi.SelisihWaktu is '[-]HH:MM:SS'. Record order is rowid order (order of addition).

CREATE TABLE Anggota (
  Callsign TEXT COLLATE NOCASE,
  Nama     TEXT COLLATE NOCASE,
  Kelamin  TEXT COLLATE NOCASE,
  Daerah   TEXT COLLATE NOCASE,
  Lokal    TEXT COLLATE NOCASE,
  Alamat   TEXT COLLATE NOCASE,
  Total    INTEGER,
  Nilai    INTEGER
);
CREATE INDEX AnggotaCallsign ON Anggota (Callsign);
CREATE INDEX AnggotaRanking ON Anggota (Total, Nilai);

CREATE TABLE Daerah (
  Daerah      TEXT COLLATE NOCASE,
  Kepanjangan TEXT COLLATE NOCASE
);
CREATE INDEX DaerahDaerah ON Daerah (Daerah);

CREATE TABLE Lokal (
  Daerah      TEXT COLLATE NOCASE,
  Lokal       TEXT COLLATE NOCASE,
  Kepanjangan TEXT COLLATE NOCASE
);
CREATE INDEX LokalLokal ON Lokal (Lokal, Daerah);

CREATE TABLE Konfigurasi (
  PTT          INTEGER,
  SelisihWaktu TEXT COLLATE NOCASE,
  Organisasi   TEXT COLLATE NOCASE
);

CREATE TABLE Proses (
  Callsign TEXT COLLATE NOCASE,
  Waktu    TEXT COLLATE NOCASE,
  RST      TEXT COLLATE NOCASE
);

CREATE TABLE Kegiatan (
  KodeKegiatan     INTEGER PRIMARY KEY AUTOINCREMENT,
  Awal             TEXT COLLATE NOCASE,
  Akhir            TEXT COLLATE NOCASE,
  OperatorRollCall TEXT COLLATE NOCASE,
  OperatorKomputer TEXT COLLATE NOCASE,
  Total            INTEGER
);

CREATE TABLE Log (
  Kegiatan INTEGER,
  Callsign TEXT COLLATE NOCASE,
  RST      TEXT COLLATE NOCASE,
  Waktu    TEXT COLLATE NOCASE,
  Urutan   INTEGER,
  Nilai    INTEGER
);
CREATE INDEX LogKegiatan ON Log (Kegiatan, Nilai);
CREATE INDEX LogCallsign ON Log (Callsign, Kegiatan);
