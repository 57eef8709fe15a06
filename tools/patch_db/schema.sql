-- The two tables of the vendor's patch database that the program reads and writes, as the
-- tests and the demo set them up. Texts are EUC-KR, as the program's session speaks.
CREATE TABLE VLM_QM_PatchTB (
  P_AUTO INT AUTO_INCREMENT PRIMARY KEY,
  P_TYPE VARCHAR(5),
  P_USE CHAR(1),
  P_USE_FORCE CHAR(1),
  P_USE_DEV CHAR(1),
  P_VERSION VARCHAR(20),
  P_SIZE INT
) CHARACTER SET euckr;

CREATE TABLE VLM_QM_PatchItemTB (
  P_AUTO INT AUTO_INCREMENT PRIMARY KEY,
  P_TYPE VARCHAR(5),
  P_VERSION VARCHAR(20),
  P_BRANCH VARCHAR(40),
  P_COMP_NAME VARCHAR(100),
  P_MAC VARCHAR(50),
  P_OS VARCHAR(50),
  P_KIND VARCHAR(20),
  P_APP_PATH VARCHAR(255),
  P_DOWN_PROG VARCHAR(2),
  P_DOWN_OK VARCHAR(2)
) CHARACTER SET euckr;
