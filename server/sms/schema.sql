-- The messages the SMS gateway accepted (New_SendSms): the recipient, the text, the workstation's Solar date
-- and time of the send and the gateway's delivery code as decimal text.
CREATE TABLE SendSms (
    SendID       IDENTITY,
    Guy_Code     VARCHAR(10),
    PhoneNum     VARCHAR(30),
    SmsText      NVARCHAR(2000),
    SendFDate    VARCHAR(10),
    SendFTime    VARCHAR(20),
    DeliveryCode VARCHAR(30)
);
CREATE INDEX IX_SendSms_Date ON SendSms (SendFDate);

-- The queue of event messages (new_BulkSms): the recipient's name and mobile, the text and when to send
-- it. Nothing in this program sends them; SentInfo is left for whatever serves the queue.
CREATE TABLE BulkSms (
    BulkID   IDENTITY,
    B_Name   NVARCHAR(100),
    Mobile   VARCHAR(30),
    SmsText  NVARCHAR(2000),
    SendDate DATETIME,
    SendTime VARCHAR(8),
    SentInfo NVARCHAR(100)
);
